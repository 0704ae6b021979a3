/*
 * Gives the area a plot's frame covers, empty when nothing was plotted, and renders its recorded
 * drawing there.
 */
#include "ui/PlotExport.h"

namespace ui {

canvas::PixelRect PlotArea(const model::PlotRecord& plot) {
  return plot.Plotted() ? plot.Frame.Painted() : canvas::PixelRect{};
}

std::string PlotImage(const model::PlotRecord& plot, image::ImageFormat format, double ratio) {
  return toolkit::RenderImage(plot.Drawing.Primitives(), PlotArea(plot), format, kPlotTitle, ratio);
}

}  // namespace ui
