// The x and y that a pixel of the plot box stands for, mapped back through
// the plot box and the interval and extremes of the draw, and their texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/reading/PlotRecord.h"

namespace model {

struct PlotPoint {
  rt::Raw X = 0, Y = 0;
  // What one pixel is worth on each axis: the texts carry enough digits
  // to tell neighbouring pixels apart.
  rt::Raw XStep = 0, YStep = 0;
};

// The point under the pixel (x, y), in the client coordinates of the draw;
// none outside the plot box, with nothing plotted, or where the mapping
// has no finite value.
std::optional<PlotPoint> PointAt(const PlotRecord& plot, int x, int y);

// `value` with the significant digits that `step` calls for, `separator`
// as the decimal separator.
std::string CoordinateText(rt::Raw value, rt::Raw step, std::string_view separator);

// "x = ...\ny = ...", as the tooltip shows it.
std::string CoordinatesToolTip(const PlotPoint& point, std::string_view separator);
// "x<TAB>y", as "Copia coordinate" copies it.
std::string CoordinatesCopied(const PlotPoint& point, std::string_view separator);

}  // namespace model
