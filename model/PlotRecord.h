// What the last draw put on the plot area, kept with the numbers it came
// from: the canvas calls it made (as primitives, in the client coordinates
// of that draw), the client size, and the interval and samples it drew.
// The exports and the table of values read it; a later draw that fails
// before it reaches the plot leaves it as it is.
#pragma once

#include <cstdint>

#include "canvas/Recording.h"
#include "curves/Sampling.h"
#include "plot/Plot.h"

namespace model {

struct PlotRecord {
  canvas::Drawing Drawing;     // what DrawPlot made, up to its end or its fault
  bool Complete = false;       // DrawPlot ran to its end
  std::int32_t Choice = 0;     // the family drawn
  curves::CurveParams Params;  // its coefficients
  std::int32_t ClientWidth = 0, ClientHeight = 0;
  plot::PlotFrame Frame;                      // where the plot lies at that client size
  rt::ExtReal A, B;                           // the interval of the draw
  curves::SampleTables<rt::ExtReal> Samples;  // its tables and extremes
  // Where the client origin lay in the window's content when it was drawn
  // (the scroll position); the window sets it.
  int OriginX = 0, OriginY = 0;

  // Something is on the plot area.
  bool Plotted() const { return !Drawing.Empty(); }
  // The values are those of a plot drawn to its end.
  bool HasValues() const { return Plotted() && Complete; }

  void Clear() {
    Drawing.Clear();
    Complete = false;
  }
};

}  // namespace model
