/*
 * Renders the recorded drawing cropped to the frame's painted rectangle; with nothing plotted,
 * that rectangle is the empty one.
 */
#include "ui/PlotExport.h"

#include "toolkit/RetainedDrawing.h"

namespace ui {

canvas::PixelRect PlotArea(const PlotRecord& plot) {
  return plot.Plotted() ? plot.Frame.Painted() : canvas::PixelRect{};
}

std::string PlotImage(const PlotRecord& plot, toolkit::ImageFormat format, double ratio) {
  return toolkit::RenderImage(plot.Drawing.Primitives(), PlotArea(plot), format, kPlotTitle, ratio);
}

}  // namespace ui
