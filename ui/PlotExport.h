// The plot of the last draw as an image or document: the area that its
// frame covers on the client, with what the draw painted there.
#pragma once

#include <string>

#include "canvas/Recording.h"
#include "model/reading/PlotRecord.h"
#include "toolkit/Export.h"

namespace ui {

// The pixels the plot's frame covers, in the client coordinates of the
// draw; empty when nothing is plotted.
canvas::PixelRect PlotArea(const model::PlotRecord& plot);

// The plot as the window shows it (PNG, on a screen of device pixel ratio
// `ratio`) or as paths (SVG, PDF).
std::string PlotImage(const model::PlotRecord& plot, image::ImageFormat format, double ratio = 1);

// The title of the plot's documents.
inline const std::string kPlotTitle = "Grafico";

}  // namespace ui
