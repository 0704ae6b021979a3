/*
 * Follows a drawn curve sample by sample and words the sample reached. OfferedSamples decides how
 * many samples a record has to give, and the searches, the pixel lookup and the moves stay within
 * that count. Trace keeps only an index, set by Start and changed through MoveTo, and is handed
 * the record anew on each call. The index that MoveTo returns, the sample just left, is what
 * SampleSpoken can take as `from` to notice a change of sign.
 */
#include "model/Trace.h"

#include <algorithm>
#include <cmath>

#include "model/ValueTable.h"
#include "plot/Plot.h"
#include "runtime/Failure.h"
#include "runtime/NumberText.h"

namespace model {
namespace {

// The table's value `i` with the fewest digits (2 to 21) that tell it
// from the values beside it, where those differ from it.
template <class Table>
std::string Distinct(const Table& values, int i, int count, std::string_view separator) {
  const long double value = values[i].value();
  // For 0.123 beside 0.124, two digits give 0.12 for both, so three are used. If no shorter text
  // will do, the loop ends at 21 and that text is taken untested.
  int digits = 2;
  for (; digits < 21; ++digits) {
    const std::string text = rt::ReadableText(value, digits, separator);
    bool apart = true;
    // The first and last samples have one neighbour. A neighbour of equal value is passed over,
    // since no number of digits could tell the two apart.
    for (const int j : {i - 1, i + 1})
      if (j >= 0 && j < count && values[j].value() != value &&
          rt::ReadableText(values[j].value(), digits, separator) == text)
        apart = false;
    if (apart) break;
  }
  return rt::ReadableText(value, digits, separator);
}

int FirstOf(const PlotRecord& plot, long double y) {
  const int offered = OfferedSamples(plot);
  for (int i = 0; i < offered; ++i)
    if (plot.Samples.YSample[i].value() == y) return i;
  // Reached when a plot cut short does not offer the sample with this value, or when y is NaN,
  // which equals nothing.
  return -1;
}

int SignOf(long double y) { return y > 0 ? 1 : y < 0 ? -1 : 0; }

}  // namespace

int OfferedSamples(const PlotRecord& plot) {
  if (!plot.Plotted()) return 0;
  if (plot.Complete) return curves::kSampleCount;
  // The curve is the plot's black polyline: a line a sample after the first.
  int lines = 0;
  // Three black lines join four samples, hence the one added below. The cap keeps the count within
  // the tables.
  for (const canvas::Primitive& p : plot.Drawing.Primitives())
    if (p.kind == canvas::Primitive::Line && p.pen == canvas::clBlack) ++lines;
  return lines == 0 ? 0 : std::min(lines + 1, curves::kSampleCount);
}

int NearestSample(const PlotRecord& plot, long double x) {
  const int offered = OfferedSamples(plot);
  int nearest = 0;
  long double distance = INFINITY;
  for (int i = 0; i < offered; ++i) {
    const long double d = std::fabs(plot.Samples.XSample[i].value() - x);
    // Strictly less, so the earlier of two equally near samples wins. With no samples, or a NaN x,
    // the answer stays 0, which is why Start checks the count first.
    if (d < distance) {
      distance = d;
      nearest = i;
    }
  }
  return nearest;
}

std::optional<SamplePixel> PixelOfSample(const PlotRecord& plot, int i) {
  if (i < 0 || i >= OfferedSamples(plot)) return std::nullopt;
  const canvas::PixelRect& box = plot.Frame.Box;
  try {
    // Bottom is paired with YMin and Top with YMax, so larger values lie higher. A fault in the
    // scaling means the sample has no pixel, not that the caller fails.
    return SamplePixel{
        plot::ScaleToPixel(box.Left, box.Right, plot.A, plot.B, plot.Samples.XSample[i]),
        plot::ScaleToPixel(box.Bottom, box.Top, plot.Samples.YMin, plot.Samples.YMax, plot.Samples.YSample[i])};
  } catch (const rt::ArithmeticFault&) {
    return std::nullopt;
  }
}

std::string SampleLabel(const PlotRecord& plot, int i, std::string_view separator) {
  const int count = OfferedSamples(plot);
  return "x = " + Distinct(plot.Samples.XSample, i, count, separator) +
         "  y = " + Distinct(plot.Samples.YSample, i, count, separator);
}

std::string SampleCopied(const PlotRecord& plot, int i, std::string_view separator) {
  // Unlike the label, the copied text does not depend on the neighbouring samples. The index is
  // not checked here, so it must be an offered one.
  return ExactNumberText(plot.Samples.XSample[i].value(), separator) + "\t" +
         ExactNumberText(plot.Samples.YSample[i].value(), separator);
}

bool Trace::Start(const PlotRecord& plot, std::optional<long double> x) {
  const int offered = OfferedSamples(plot);
  if (offered == 0) {
    index_.reset();
    return false;
  }
  // Without an x the trace starts in the middle of the full table, or at the last offered sample
  // if the plot stopped before that.
  index_ = x ? NearestSample(plot, *x) : std::min(curves::kSampleCount / 2, offered - 1);
  return true;
}

std::optional<int> Trace::MoveTo(const PlotRecord& plot, int i) {
  if (!index_) return std::nullopt;
  const int offered = OfferedSamples(plot);
  if (offered == 0) return std::nullopt;
  i = std::clamp(i, 0, offered - 1);
  // Also met at either end, where the clamp brings a further step back to the same sample, so the
  // caller can tell that nothing moved.
  if (i == *index_) return std::nullopt;
  const int from = *index_;
  index_ = i;
  return from;
}

std::optional<int> Trace::MoveBy(const PlotRecord& plot, int delta) {
  if (!index_) return std::nullopt;
  return MoveTo(plot, *index_ + delta);
}

std::optional<int> Trace::ToMinimum(const PlotRecord& plot) {
  // Of several equal minima the first is taken. An extreme that is not among the offered samples
  // leaves the trace where it is.
  const int i = FirstOf(plot, plot.Samples.YMin.value());
  return i < 0 ? std::nullopt : MoveTo(plot, i);
}

std::optional<int> Trace::ToMaximum(const PlotRecord& plot) {
  const int i = FirstOf(plot, plot.Samples.YMax.value());
  return i < 0 ? std::nullopt : MoveTo(plot, i);
}

std::string SampleSpoken(const PlotRecord& plot, int i, std::optional<int> from, std::string_view separator) {
  const int count = OfferedSamples(plot);
  std::string text = "x " + Distinct(plot.Samples.XSample, i, count, separator) + ", y " +
                     Distinct(plot.Samples.YSample, i, count, separator);
  const long double y = plot.Samples.YSample[i].value();
  // On a flat curve both tests hold, and the sample is called minimum and maximum.
  if (y == plot.Samples.YMin.value()) text += ", minimo";
  if (y == plot.Samples.YMax.value()) text += ", massimo";
  if (i == 0) text += ", primo punto";
  if (i == count - 1) text += ", ultimo punto";
  // From y = -0.5 to 0.3 the signs multiply to -1 and a change is told. A sample at zero is told
  // as zero instead, and leaving one gives a product of 0, so no change. Only the two ends of a
  // move are compared, not the samples between them.
  if (y == 0)
    text += ", y zero";
  else if (from && SignOf(plot.Samples.YSample[*from].value()) * SignOf(y) < 0)
    text += ", cambio di segno";
  return text;
}

}  // namespace model
