/*
 * Turns the marker's place on the curve into a pixel, a label, spoken words or copied text, and
 * carries out its moves. The marker is an index into the sample tables, plus a free point after
 * GoTo, when the index holds the nearest sample. The Marker functions use the free point if there
 * is one and otherwise pass the index to their Sample counterparts. Relative moves and searches
 * end in MoveTo, which clamps the index, drops the free point and returns the index held before,
 * which SampleSpoken takes as `from` to report sign changes.
 */
#include "model/reading/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/reading/ValueTable.h"
#include "plot/Plot.h"
#include "runtime/Failure.h"
#include "runtime/NumberText.h"
#include "runtime/RealMath.h"
#include "runtime/Utf8.h"

namespace model {
namespace {

constexpr rt::Raw kMillionth = 0x8.637BD05AF6C69B6p-23L;  // 1e-6, as the x87 rounds it

// The digits that show `value` to two decimals at least, as the result
// boxes do: two significant digits, and more for each integer digit.
int TwoDecimalsWorth(rt::Raw value) {
  // Zero has no logarithm, and infinities and NaN have no digit count, so they leave before
  // Log10Floor.
  if (value == 0 || !rt::IsFinite(value)) return 2;
  // For 123.4 the floor is 2, so there are 3 integer digits and the result is 5 (123.40). For 0.05
  // it is -2, giving -1 integer digits, and the clamp raises 1 to 2.
  const int integerDigits = rt::ToInt(rt::Log10Floor(rt::Abs(value))) + 1;
  return std::clamp(integerDigits + 2, 2, 21);
}

// The table's value `i` as a person reads it: 0 within a millionth of
// `step` of zero (a sum's rounding left there); else with two decimals'
// worth of digits at least, and as many more as tell it from the values
// beside it, where those differ from it.
template <class Table>
std::string Distinct(const Table& values, int i, int count, rt::Raw step, std::string_view separator) {
  const rt::Raw value = values[i].value();
  // With a `step` of 0, as for the y of a flat curve, only an exact zero passes this test.
  if (rt::Abs(value) <= rt::Abs(step) * kMillionth) return "0";
  int digits = TwoDecimalsWorth(value);
  // Neighbours 0.123 and 0.124 both read 0.12 at 2 digits, so the loop goes on to 3. When even 20
  // digits leave them alike, the loop ends with `digits` at 21, which the last line uses.
  for (; digits < 21; ++digits) {
    const std::string text = rt::ReadableText(value, digits, separator);
    bool apart = true;
    // A neighbour holding the very same value is passed over: no number of digits could part the
    // two, and the loop would run to 21 for nothing.
    for (const int j : {i - 1, i + 1})
      if (j >= 0 && j < count && values[j].value() != value &&
          rt::ReadableText(values[j].value(), digits, separator) == text)
        apart = false;
    if (apart) break;
  }
  return rt::ReadableText(value, digits, separator);
}

// Sample `i`'s x and y texts: at an extreme the result boxes' own (the
// abscissa too where it is the one the box shows), elsewhere Distinct.
std::pair<std::string, std::string> PointTexts(const PlotRecord& plot, int i, std::string_view separator) {
  const int count = OfferedSamples(plot);
  const auto& s = plot.Samples;
  const rt::Raw x = s.XSample[i].value(), y = s.YSample[i].value();
  std::string xText = Distinct(s.XSample, i, count, s.Step.value(), separator);
  // y has no fixed step, so a 300th of the curve's range stands in for it in the test for zero.
  std::string yText = Distinct(s.YSample, i, count, (s.YMax.value() - s.YMin.value()) / 300, separator);
  for (const auto& [extreme, at] : {std::pair{s.YMin, s.XAtYMin}, std::pair{s.YMax, s.XAtYMax}})
    if (y == extreme.value()) {
      yText = rt::ResultText(extreme, separator);
      // Several samples can share the extreme value. Each gets the box's y text, but only the one
      // at the recorded abscissa gets the box's x text.
      if (x == at.value()) xText = rt::ResultText(at, separator);
    }
  return {xText, yText};
}

// A number as it is said: the E form's power of ten in words ("1,5 per
// 10 alla 12"), which a screen reader would spell letter by letter.
std::string Said(const std::string& number) {
  // What follows the E is carried over unchanged, a minus sign included.
  const std::size_t e = number.find('E');
  if (e == std::string::npos) return number;
  return number.substr(0, e) + " per 10 alla " + number.substr(e + 1);
}

// Compares exactly. An extreme that no offered sample holds gives -1, which ToMinimum and
// ToMaximum turn into no move.
int FirstOf(const PlotRecord& plot, rt::Raw y) {
  const int offered = OfferedSamples(plot);
  for (int i = 0; i < offered; ++i)
    if (plot.Samples.YSample[i].value() == y) return i;
  return -1;
}

// Both zeros and NaN give 0, so a product of signs is negative only for strictly opposite values.
int SignOf(rt::Raw y) { return y > 0 ? 1 : y < 0 ? -1 : 0; }

}  // namespace

int OfferedSamples(const PlotRecord& plot) { return plot.Plotted() ? plot.Curve.Samples : 0; }

int NearestSample(const PlotRecord& plot, rt::Raw x) {
  const int offered = OfferedSamples(plot);
  int nearest = 0;
  rt::Raw distance = rt::Infinity();
  for (int i = 0; i < offered; ++i) {
    const rt::Raw d = rt::Abs(plot.Samples.XSample[i].value() - x);
    // The strict comparison keeps the first of two equally near samples. With no sample offered
    // the result is still 0, so it does not prove that sample 0 exists.
    if (d < distance) {
      distance = d;
      nearest = i;
    }
  }
  return nearest;
}

std::optional<SamplePixel> PixelOfSample(const PlotRecord& plot, int i) {
  // Must come before the tables are read. It also turns the -1 of an inactive Trace into no pixel.
  if (i < 0 || i >= OfferedSamples(plot)) return std::nullopt;
  const canvas::PixelRect& box = plot.Frame.Box;
  try {
    // Bottom is passed before Top because client y grows downward: YMin belongs on the lower edge.
    return SamplePixel{
        plot::ScaleToPixel(box.Left, box.Right, plot.A, plot.B, plot.Samples.XSample[i]),
        plot::ScaleToPixel(box.Bottom, box.Top, plot.Samples.YMin, plot.Samples.YMax, plot.Samples.YSample[i])};
  } catch (const rt::ArithmeticFault&) {
    return std::nullopt;
  }
}

std::string SampleLabel(const PlotRecord& plot, int i, std::string_view separator) {
  const auto [x, y] = PointTexts(plot, i, separator);
  return "x = " + x + "  y = " + y;
}

// Builds 48 candidate places in order of preference, collects the rectangles already covered, then
// takes the first candidate that passes. The order of `places` therefore decides the result.
canvas::PixelRect MarkerLabelPlace(const PlotRecord& plot, int i, int width, int height) {
  const canvas::PixelRect& box = plot.Frame.Box;
  const std::optional<SamplePixel> at = PixelOfSample(plot, i);
  if (!at) return {};
  // Beside it first, then farther off where that is covered.
  const int x = at->X, y = at->Y;
  std::vector<canvas::PixelRect> places;
  for (const int apart : {10, 30, 50, 70})
    for (const int aside : {10, 40, 80}) {
      // With the marker at (200, 100) and an 80 x 20 label, the first place is 210, 70, 290, 90.
      // Each round tries above right, above left, below right and below left.
      places.push_back({x + aside, y - apart - height, x + aside + width, y - apart});
      places.push_back({x - aside - width, y - apart - height, x - aside, y - apart});
      places.push_back({x + aside, y + apart, x + aside + width, y + apart + height});
      places.push_back({x - aside - width, y + apart, x - aside, y + apart + height});
    }
  const auto within = [&](const canvas::PixelRect& r) {
    return r.Left >= box.Left && r.Right <= box.Right && r.Top >= box.Top && r.Bottom <= box.Bottom;
  };
  // The curve's pixels, and the grid's numbers.
  std::vector<canvas::PixelRect> covered;
  std::optional<SamplePixel> here = PixelOfSample(plot, 0);
  for (int j = 1; j < OfferedSamples(plot); ++j) {
    const std::optional<SamplePixel> next = PixelOfSample(plot, j);
    // Each curve segment counts as its whole bounding box, so a steep one blocks more than its
    // line. The 1 added makes right and bottom exclusive, which keeps a flat segment one pixel
    // high. A sample without a pixel drops the segments on both its sides.
    if (here && next)
      covered.push_back({std::min(here->X, next->X), std::min(here->Y, next->Y), std::max(here->X, next->X) + 1,
                         std::max(here->Y, next->Y) + 1});
    here = next;
  }
  for (const canvas::Primitive& p : plot.Drawing.Primitives())
    if (p.kind == canvas::Primitive::Text) covered.push_back(canvas::PaintedBounds(p));
  const auto clear = [&](const canvas::PixelRect& r) {
    return std::none_of(covered.begin(), covered.end(), [&](const canvas::PixelRect& c) {
      // Rectangles that merely share an edge do not overlap.
      return c.Left < r.Right && r.Left < c.Right && c.Top < r.Bottom && r.Top < c.Bottom;
    });
  };
  for (const canvas::PixelRect& place : places)
    if (within(place) && clear(place)) return place;
  for (const canvas::PixelRect& place : places)
    if (within(place)) return place;
  // No place fits in the box, so the label may stick out of it.
  return places[0];
}

namespace {

// The shortest text of `x` that reads back to it exactly (21 digits at
// most, which always do).
std::string ExactlyReadBack(rt::ExtReal x, std::string_view separator) {
  // Tries fewer digits first: 0.25 fails at one digit and returns at two. A rounded text that the
  // reader refuses counts as a miss, and the search goes on.
  for (int digits = 1; digits < 21; ++digits) {
    std::string text = rt::ReadableText(x.value(), digits, separator);
    try {
      if (rt::RealFromText(text, separator) == x) return text;
    } catch (const rt::ConvertError&) {
    }
  }
  return rt::ReadableText(x.value(), 21, separator);
}

std::pair<std::string, std::string> FreePointTexts(const CurvePoint& p, std::string_view separator) {
  return {ExactlyReadBack(p.X, separator), rt::ReadableText(p.Y.value(), 6, separator)};
}

}  // namespace

std::optional<SamplePixel> MarkerPixel(const PlotRecord& plot, const Trace& trace) {
  if (!trace.Point()) return PixelOfSample(plot, trace.Index());
  const canvas::PixelRect& box = plot.Frame.Box;
  try {
    return SamplePixel{plot::ScaleToPixel(box.Left, box.Right, plot.A, plot.B, trace.Point()->X),
                       plot::ScaleToPixel(box.Bottom, box.Top, plot.Samples.YMin, plot.Samples.YMax, trace.Point()->Y)};
  } catch (const rt::ArithmeticFault&) {
    return std::nullopt;
  }
}

// Call this only while the trace is active. Without a free point the index goes straight to the
// sample tables, and SampleLabel does not check its range.
std::string MarkerLabel(const PlotRecord& plot, const Trace& trace, std::string_view separator) {
  if (!trace.Point()) return SampleLabel(plot, trace.Index(), separator);
  const auto [x, y] = FreePointTexts(*trace.Point(), separator);
  return "x = " + x + "  y = " + y;
}

std::string MarkerSpoken(const PlotRecord& plot, const Trace& trace, std::optional<int> from,
                         std::string_view separator) {
  if (!trace.Point()) return SampleSpoken(plot, trace.Index(), from, separator);
  const auto [x, y] = FreePointTexts(*trace.Point(), separator);
  return "x " + Said(x) + ", y " + Said(y);
}

std::string MarkerCopied(const PlotRecord& plot, const Trace& trace, std::string_view separator) {
  if (!trace.Point()) return SampleCopied(plot, trace.Index(), separator);
  return ExactNumberText(trace.Point()->X.value(), separator) + "\t" +
         ExactNumberText(trace.Point()->Y.value(), separator);
}

std::string SampleCopied(const PlotRecord& plot, int i, std::string_view separator) {
  return ExactNumberText(plot.Samples.XSample[i].value(), separator) + "\t" +
         ExactNumberText(plot.Samples.YSample[i].value(), separator);
}

bool Trace::Start(const PlotRecord& plot, std::optional<rt::Raw> x) {
  const int offered = OfferedSamples(plot);
  if (offered == 0) {
    index_.reset();
    return false;
  }
  // With 301 samples the middle is 150. A curve that stopped after 40 samples starts at 39, its
  // last.
  index_ = x ? NearestSample(plot, *x) : std::min(curves::kSampleCount / 2, offered - 1);
  return true;
}

std::optional<int> Trace::MoveTo(const PlotRecord& plot, int i) {
  if (!index_) return std::nullopt;
  const int offered = OfferedSamples(plot);
  if (offered == 0) return std::nullopt;
  i = std::clamp(i, 0, offered - 1);
  // On a free point, a move to its nearest sample is a real move although the index stays the
  // same, because the marker leaves the point.
  if (i == *index_ && !point_) return std::nullopt;
  const int from = *index_;
  index_ = i;
  point_.reset();
  return from;
}

std::optional<int> Trace::MoveBy(const PlotRecord& plot, int delta) {
  if (!index_) return std::nullopt;
  // A `delta` of 0 skips this branch and puts the marker on the sample nearest the point.
  if (point_ && delta != 0) {
    // The samples on the side of the move, from the point on.
    const rt::Raw x = point_->X.value(), direction = plot.B.value() >= plot.A.value() ? 1 : -1;
    const int offered = OfferedSamples(plot);
    int first = delta > 0 ? offered : -1;
    for (int j = 0; j < offered; ++j) {
      // `direction` makes this positive toward later samples even when a is larger than b. A
      // sample exactly at the point gives 0 and is on neither side.
      const rt::Raw ahead = (plot.Samples.XSample[j].value() - x) * direction;
      if (delta > 0 && ahead > 0) {
        first = j;
        break;
      }
      // No break here: the last match is the sample closest behind the point.
      if (delta < 0 && ahead < 0) first = j;
    }
    // Nothing lies on that side, so the marker stays on its free point.
    if (first < 0 || first >= offered) return std::nullopt;
    // The first sample already counts as one step. With samples at 0, 0.1 and 0.2 and the point at
    // 0.13, +1 lands on 0.2, +2 one further, and -1 on 0.1.
    return MoveTo(plot, first + (delta > 0 ? delta - 1 : delta + 1));
  }
  return MoveTo(plot, *index_ + delta);
}

std::optional<int> Trace::ToSignChange(const PlotRecord& plot, bool forward) {
  if (!index_) return std::nullopt;
  const int offered = OfferedSamples(plot);
  const auto changesAt = [&](int k) {  // between samples k - 1 and k
    const rt::Raw before = plot.Samples.YSample[k - 1].value(), here = plot.Samples.YSample[k].value();
    // Arriving at zero counts as a change and leaving it does not, so 2, 0, -3 stops once, at the
    // zero.
    return SignOf(before) * SignOf(here) < 0 || (here == 0 && before != 0);
  };
  if (forward) {
    for (int k = *index_ + 1; k < offered; ++k)
      if (changesAt(k)) return MoveTo(plot, k);
  } else {
    // Starting below the current index passes over a change that ends at the current sample, so
    // repeated calls keep going back. Both directions land on `k`, the later sample of the pair.
    for (int k = std::min(*index_, offered) - 1; k >= 1; --k)
      if (changesAt(k)) return MoveTo(plot, k);
  }
  return std::nullopt;
}

void Trace::GoTo(const PlotRecord& plot, const std::string& text, std::string_view separator) {
  const rt::ExtReal x = rt::RealFromText(text, separator);
  // The plot may run from a larger a to a smaller b, so the bounds are sorted first.
  const rt::Raw lo = std::min(plot.A.value(), plot.B.value()), hi = std::max(plot.A.value(), plot.B.value());
  if (!plot.Plotted() || x.value() < lo || x.value() > hi) {
    std::string message = "'";
    message.append(text).append("' is not within the interval [");
    message.append(rt::ResultText(lo, separator)).append("; ").append(rt::ResultText(hi, separator)).append("]");
    if (rt::CharacterCount(message) > rt::kMaxMessageLength)
      throw rt::Failure("Format result longer than 4096 characters");
    // The text sits in the message from offset 1, just after the opening quote, for text.size()
    // bytes.
    throw rt::Failure(std::move(message), 1, text.size());
  }
  // Computed before any member changes, so a fault here leaves the marker where it was.
  const rt::ExtReal y = curves::CurveAt(plot.Choice, plot.Params, x);
  if (!index_ && !Start(plot, x.value())) return;
  // The nearest sample is kept beside the point so that Index() and later moves have a place to
  // count from.
  index_ = NearestSample(plot, x.value());
  point_ = CurvePoint{x, y};
}

std::optional<int> Trace::ToMinimum(const PlotRecord& plot) {
  const int i = FirstOf(plot, plot.Samples.YMin.value());
  return i < 0 ? std::nullopt : MoveTo(plot, i);
}

std::optional<int> Trace::ToMaximum(const PlotRecord& plot) {
  const int i = FirstOf(plot, plot.Samples.YMax.value());
  return i < 0 ? std::nullopt : MoveTo(plot, i);
}

int SignChangesBetween(const PlotRecord& plot, int from, int to) {
  const int offered = OfferedSamples(plot);
  int changes = 0;
  // The bounds keep both `k` and `k + 1` among the offered samples. A zero between opposite signs
  // hides the change here: 2, 0, -3 counts none, whereas ToSignChange stops at the zero.
  for (int k = std::max(std::min(from, to), 0); k < std::min(std::max(from, to), offered - 1); ++k)
    changes += SignOf(plot.Samples.YSample[k].value()) * SignOf(plot.Samples.YSample[k + 1].value()) < 0;
  return changes;
}

std::string SampleSpoken(const PlotRecord& plot, int i, std::optional<int> from, std::string_view separator) {
  const int count = OfferedSamples(plot);
  const auto [x, y] = PointTexts(plot, i, separator);
  std::string text = "x " + Said(x) + ", y " + Said(y);
  const rt::Raw value = plot.Samples.YSample[i].value();
  // These are separate tests, so a flat curve is announced as both minimum and maximum.
  if (value == plot.Samples.YMin.value()) text += ", minimo";
  if (value == plot.Samples.YMax.value()) text += ", massimo";
  if (i == 0) text += ", primo punto";
  if (i == count - 1) text += ", ultimo punto";
  // Tests the text, not the value, so a y rounded to 0 by Distinct counts too. Sign changes are
  // then left out.
  if (y == "0") {
    text += ", y uguale a zero";
  } else if (from) {
    // On one step: whether the curve changed sign on the way; on a jump,
    // how many times it did.
    const int changes = SignChangesBetween(plot, *from, i);
    if (std::abs(i - *from) == 1 && changes == 1)
      text += ", cambio di segno";
    else if (changes == 1)
      text += ", un cambio di segno";
    else if (changes > 1)
      text += ", " + std::to_string(changes) + " cambi di segno";
  }
  return text;
}

}  // namespace model
