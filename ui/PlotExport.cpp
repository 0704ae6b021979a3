#include "ui/PlotExport.h"

#include "toolkit/RetainedDrawing.h"

namespace ui {

canvas::PixelRect PlotArea(const PlotRecord& plot) {
  for (const canvas::Primitive& primitive : plot.Drawing.Primitives())
    if (primitive.kind == canvas::Primitive::Rectangle) return toolkit::PaintedBounds(primitive);
  return {};
}

std::string PlotImage(const PlotRecord& plot, toolkit::ImageFormat format, double ratio) {
  return toolkit::RenderImage(plot.Drawing.Primitives(), PlotArea(plot), format, kPlotTitle, ratio);
}

}  // namespace ui
