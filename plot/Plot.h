// The plot: a white, purple-framed box, red axes where zero lies inside
// the ranges, and a black polyline through the samples.
#pragma once

#include <cstdint>

#include "canvas/Canvas.h"
#include "curves/Sampling.h"

namespace plot {

using rt::ExtReal;

// The pixel rectangle onto which the samples map, worked out at each draw.
struct PlotBox {
  std::int32_t Left, Top, Right, Bottom;
};

// Left and Top leave room for the input column and the coefficient row.
PlotBox PlotBoxFor(std::int32_t clientWidth, std::int32_t clientHeight);

// p0 + round((p1 - p0) * (v - lo) / (hi - lo)): maps lo to p0 and hi to p1.
// Multiplies first and divides last; rounds ties to even. hi == lo with
// v == lo is 0/0, an invalid-operation fault.
std::int32_t ScaleToPixel(std::int32_t p0, std::int32_t p1, ExtReal lo, ExtReal hi, ExtReal v);

// Draws the samples (XSample, YSample, YMin, YMax) over the interval
// [a, b] for the given client size. A fault ends the drawing at once;
// what was drawn stays on the canvas.
void DrawPlot(canvas::Canvas& canvas, const curves::SampleTables<ExtReal>& samples, ExtReal a, ExtReal b,
              std::int32_t clientWidth, std::int32_t clientHeight);

}  // namespace plot
