/*
 * Maps a pixel of the plot box back to x and y, linearly over the draw's interval and extremes,
 * and turns the pair into text. PointAt stores each axis's step per pixel in the point, and the
 * text functions take their precision from it without needing the plot.
 */
#include "model/reading/PlotCoordinates.h"

#include <algorithm>
#include <cmath>

#include "runtime/NumberText.h"
#include "runtime/RealMath.h"

namespace model {

std::optional<PlotPoint> PointAt(const PlotRecord& plot, int x, int y) {
  if (!plot.Plotted()) return std::nullopt;
  const canvas::PixelRect& box = plot.Frame.Box;
  // Keeps both divisors below above zero.
  if (box.Right <= box.Left || box.Bottom <= box.Top) return std::nullopt;
  if (x < box.Left || x > box.Right || y < box.Top || y > box.Bottom) return std::nullopt;
  const rt::Raw a = plot.A.value(), b = plot.B.value();
  const rt::Raw yMin = plot.Samples.YMin.value(), yMax = plot.Samples.YMax.value();
  PlotPoint point;
  point.XStep = (b - a) / (box.Right - box.Left);
  point.YStep = (yMax - yMin) / (box.Bottom - box.Top);
  point.X = a + (x - box.Left) * point.XStep;
  // Pixel rows grow downwards, so y is measured up from Bottom, which gives yMin.
  point.Y = yMin + (box.Bottom - y) * point.YStep;
  if (!rt::IsFinite(point.X) || !rt::IsFinite(point.Y) || !rt::IsFinite(point.XStep) || !rt::IsFinite(point.YStep))
    return std::nullopt;
  return point;
}

std::string CoordinateText(rt::Raw value, rt::Raw step, std::string_view separator) {
  // Digits down to a tenth of a step: two neighbours differ in them.
  const rt::Raw magnitude = std::max(rt::Abs(value), rt::Abs(step));
  // Stays 6 when the step is zero, as for a flat curve's y, where no logarithm can be taken.
  int digits = 6;
  // For value 12.34 and step 0.05 the decades are 1 and -2, giving 1 + 2 + 2 = 5 digits.
  if (step != 0 && magnitude != 0) digits = rt::ToInt(rt::Log10Floor(magnitude) - rt::Log10Floor(rt::Abs(step))) + 2;
  return rt::ReadableText(value, std::clamp(digits, 3, 21), separator);
}

std::string CoordinatesToolTip(const PlotPoint& point, std::string_view separator) {
  return "x = " + CoordinateText(point.X, point.XStep, separator) +
         "\ny = " + CoordinateText(point.Y, point.YStep, separator);
}

std::string CoordinatesCopied(const PlotPoint& point, std::string_view separator) {
  return CoordinateText(point.X, point.XStep, separator) + "\t" + CoordinateText(point.Y, point.YStep, separator);
}

}  // namespace model
