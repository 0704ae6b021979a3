// The plot: a white, purple-framed box, red axes where zero lies inside
// the ranges, and a black polyline through the samples.
#pragma once

#include <cstdint>
#include <string>

#include "canvas/Canvas.h"
#include "canvas/Recording.h"
#include "curves/Sampling.h"
#include "plot/Frame.h"

namespace plot {

using rt::ExtReal;

// p0 + round((p1 - p0) * (v - lo) / (hi - lo)): maps lo to p0 and hi to p1.
// Multiplies first and divides last; rounds ties to even. hi == lo with
// v == lo is 0/0, an invalid-operation fault.
std::int32_t ScaleToPixel(std::int32_t p0, std::int32_t p1, ExtReal lo, ExtReal hi, ExtReal v);

// What a plot shows beyond the curve: the grid (Grid.h), its numbers
// with `Separator`.
struct PlotStyle {
  bool Grid = false;
  std::string Separator = ".";
};

// How far a draw's curve got: the samples it reached, counted as they are
// drawn, so that a draw that faults leaves the count of what it drew
// (none where it drew no line of the curve; all of them at its end).
struct CurveDrawn {
  int Samples = 0;
  friend bool operator==(const CurveDrawn&, const CurveDrawn&) = default;
};

// Draws the samples (XSample, YSample, YMin, YMax) over the interval
// [a, b] in `frame`, counting in `drawn` (if given) the samples its curve
// reaches. A fault ends the drawing at once; what was drawn stays on the
// canvas.
void DrawPlot(canvas::Canvas& canvas, const curves::SampleTables<ExtReal>& samples, ExtReal a, ExtReal b,
              const PlotFrame& frame, const PlotStyle& style = {}, CurveDrawn* drawn = nullptr);

}  // namespace plot
