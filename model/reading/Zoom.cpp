#include "model/reading/Zoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "model/reading/ValueTable.h"
#include "plot/Plot.h"
#include "runtime/Failure.h"
#include "runtime/NumberText.h"
#include "runtime/RealMath.h"

namespace model {
namespace {

// What the program reads `text` as; none where it reads no value.
std::optional<rt::Raw> ReadBack(const std::string& text, std::string_view separator) {
  try {
    return rt::RealFromText(text, separator).value();
  } catch (const rt::ConvertError&) {
    return std::nullopt;
  }
}

// The width of one pixel column of the plot, in values (negative for a
// plot drawn from a larger a to a smaller b).
rt::Raw ColumnWidth(const PlotRecord& plot) {
  const canvas::PixelRect& box = plot.Frame.Box;
  return (plot.B.value() - plot.A.value()) / (box.Right - box.Left);
}

// The shortest text, rounded from `value`, whose value the program reads
// back as one that `fits`; where none fits, the one that reads back
// closest to `value`.
template <class Fits>
std::string ShortestText(rt::Raw value, Fits fits, std::string_view separator) {
  if (fits(0)) return "0";
  std::string closest;
  rt::Raw closestDistance = rt::Infinity();
  // The reader is exact to 19 digits and an extended real needs at most 21.
  for (int digits = 1; digits <= 21; ++digits) {
    std::string text = rt::ReadableText(value, digits, separator);
    const std::optional<rt::Raw> read = ReadBack(text, separator);
    if (!read) continue;
    if (fits(*read)) return text;
    const rt::Raw distance = rt::Abs(*read - value);
    if (distance < closestDistance) {
      closestDistance = distance;
      closest = std::move(text);
    }
  }
  return closest;
}

// The shortest text of a value that the plot maps onto the column `x`, as
// near `value` as the digits allow.
std::string TextInColumn(const PlotRecord& plot, int x, rt::Raw value, std::string_view separator) {
  const canvas::PixelRect& box = plot.Frame.Box;
  const auto fits = [&](rt::Raw read) {
    try {
      return plot::ScaleToPixel(box.Left, box.Right, plot.A, plot.B, read) == x;
    } catch (const rt::ArithmeticFault&) {
      return false;
    }
  };
  return ShortestText(value, fits, separator);
}

// The shortest text within half a column of width `width` around `value`.
std::string TextNear(rt::Raw value, rt::Raw width, std::string_view separator) {
  const rt::Raw low = value - rt::Abs(width) / 2, high = value + rt::Abs(width) / 2;
  return ShortestText(
      value, [&](rt::Raw read) { return read >= low && read <= high; }, separator);
}

}  // namespace

std::optional<rt::Raw> AbscissaAt(const PlotRecord& plot, int x) {
  const canvas::PixelRect& box = plot.Frame.Box;
  if (!plot.Plotted() || box.Right <= box.Left) return std::nullopt;
  x = std::clamp(x, box.Left, box.Right);
  const rt::Raw value = plot.A.value() + (x - box.Left) * ColumnWidth(plot);
  if (!rt::IsFinite(value)) return std::nullopt;
  return value;
}

std::optional<IntervalTexts> SpanTexts(const PlotRecord& plot, int x0, int x1, std::string_view separator) {
  const canvas::PixelRect& box = plot.Frame.Box;
  x0 = std::clamp(x0, box.Left, box.Right);
  x1 = std::clamp(x1, box.Left, box.Right);
  if (std::abs(x1 - x0) < 3) return std::nullopt;
  const std::optional<rt::Raw> left = AbscissaAt(plot, std::min(x0, x1)), right = AbscissaAt(plot, std::max(x0, x1));
  if (!left || !right || !rt::IsFinite(ColumnWidth(plot))) return std::nullopt;
  return IntervalTexts{TextInColumn(plot, std::min(x0, x1), *left, separator),
                       TextInColumn(plot, std::max(x0, x1), *right, separator)};
}

std::optional<IntervalTexts> ZoomedTexts(const PlotRecord& plot, rt::Raw centre, rt::Raw factor,
                                         std::string_view separator) {
  const canvas::PixelRect& box = plot.Frame.Box;
  if (!plot.Plotted() || box.Right <= box.Left) return std::nullopt;
  const rt::Raw a = centre + (plot.A.value() - centre) * factor;
  const rt::Raw b = centre + (plot.B.value() - centre) * factor;
  const rt::Raw width = (b - a) / (box.Right - box.Left);
  if (!rt::IsFinite(a) || !rt::IsFinite(b) || !rt::IsFinite(width)) return std::nullopt;
  return IntervalTexts{TextNear(a, width, separator), TextNear(b, width, separator)};
}

std::optional<IntervalTexts> ShiftedTexts(const PlotRecord& plot, rt::Raw offset, std::string_view separator) {
  const canvas::PixelRect& box = plot.Frame.Box;
  if (!plot.Plotted() || box.Right <= box.Left) return std::nullopt;
  const rt::Raw a = plot.A.value() + offset, b = plot.B.value() + offset;
  const rt::Raw width = (b - a) / (box.Right - box.Left);
  if (!rt::IsFinite(a) || !rt::IsFinite(b) || !rt::IsFinite(width)) return std::nullopt;
  return IntervalTexts{TextNear(a, width, separator), TextNear(b, width, separator)};
}

std::optional<IntervalTexts> DraggedTexts(const PlotRecord& plot, int columns, std::string_view separator) {
  if (!plot.Plotted() || std::abs(columns) < 3) return std::nullopt;
  return ShiftedTexts(plot, -columns * ColumnWidth(plot), separator);
}

std::optional<IntervalTexts> StepTexts(const PlotRecord& plot, int direction, std::string_view separator) {
  if (!plot.Plotted()) return std::nullopt;
  return ShiftedTexts(plot, direction * kMoveFraction * (plot.B.value() - plot.A.value()), separator);
}

rt::Raw WheelFactor(int delta) {
  const rt::Raw notches = rt::Raw(delta) / kWheelNotch;
  return notches >= 0 ? rt::Pow(kZoomIn, notches) : rt::Pow(kZoomOut, -notches);
}

void ZoomHistory::Push(IntervalTexts texts) {
  if (intervals_.size() == kDepth) intervals_.pop_front();
  intervals_.push_back(std::move(texts));
}

std::optional<IntervalTexts> ZoomHistory::Pop() {
  if (intervals_.empty()) return std::nullopt;
  IntervalTexts texts = std::move(intervals_.back());
  intervals_.pop_back();
  return texts;
}

}  // namespace model
