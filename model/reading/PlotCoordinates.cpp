#include "model/reading/PlotCoordinates.h"

#include <algorithm>
#include <cmath>

#include "runtime/NumberText.h"

namespace model {

std::optional<PlotPoint> PointAt(const PlotRecord& plot, int x, int y) {
  if (!plot.Plotted()) return std::nullopt;
  const canvas::PixelRect& box = plot.Frame.Box;
  if (box.Right <= box.Left || box.Bottom <= box.Top) return std::nullopt;
  if (x < box.Left || x > box.Right || y < box.Top || y > box.Bottom) return std::nullopt;
  const long double a = plot.A.value(), b = plot.B.value();
  const long double yMin = plot.Samples.YMin.value(), yMax = plot.Samples.YMax.value();
  PlotPoint point;
  point.XStep = (b - a) / (box.Right - box.Left);
  point.YStep = (yMax - yMin) / (box.Bottom - box.Top);
  point.X = a + (x - box.Left) * point.XStep;
  point.Y = yMin + (box.Bottom - y) * point.YStep;
  if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.XStep) || !std::isfinite(point.YStep))
    return std::nullopt;
  return point;
}

std::string CoordinateText(long double value, long double step, std::string_view separator) {
  // Digits down to a tenth of a step: two neighbours differ in them.
  const long double magnitude = std::max(std::fabs(value), std::fabs(step));
  int digits = 6;
  if (step != 0 && magnitude != 0)
    digits = static_cast<int>(std::floor(std::log10(magnitude)) - std::floor(std::log10(std::fabs(step)))) + 2;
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
