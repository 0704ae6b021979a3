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

// Where a plot lies in the window's content (what the window scrolls
// over): its coordinates are the client coordinates of its draw, when the
// client origin lay at (X, Y) of the content. The one mapping between the
// plot's coordinates, the content's and the client area's.
struct PlotPlace {
  int X = 0, Y = 0;  // the scroll position of the draw

  // A point of the content in the plot's coordinates, and back.
  int PlotX(int contentX) const { return contentX - X; }
  int PlotY(int contentY) const { return contentY - Y; }
  int ContentX(int plotX) const { return plotX + X; }
  int ContentY(int plotY) const { return plotY + Y; }
  canvas::PixelRect InContent(const canvas::PixelRect& r) const {
    return {ContentX(r.Left), ContentY(r.Top), ContentX(r.Right), ContentY(r.Bottom)};
  }
  // A point of the client area, the window scrolled to (scrollX,
  // scrollY), in the plot's coordinates.
  int PlotXOfClient(int clientX, int scrollX) const { return PlotX(clientX + scrollX); }
  int PlotYOfClient(int clientY, int scrollY) const { return PlotY(clientY + scrollY); }
  // How far the plot's coordinates lie from the client's, the window
  // scrolled to (scrollX, scrollY): what a draw of it then is moved by.
  int ShiftX(int scrollX) const { return X - scrollX; }
  int ShiftY(int scrollY) const { return Y - scrollY; }
  friend bool operator==(const PlotPlace&, const PlotPlace&) = default;
};

struct PlotRecord {
  canvas::Drawing Drawing;     // what DrawPlot made, up to its end or its fault
  bool Complete = false;       // DrawPlot ran to its end
  plot::CurveDrawn Curve;      // the samples its curve reached
  std::int32_t Choice = 0;     // the family drawn
  curves::CurveParams Params;  // its coefficients
  std::int32_t ClientWidth = 0, ClientHeight = 0;
  plot::PlotFrame Frame;                      // where the plot lies at that client size
  rt::ExtReal A, B;                           // the interval of the draw
  curves::SampleTables<rt::ExtReal> Samples;  // its tables and extremes
  // Where it lies in the window's content (the scroll position of its
  // draw, which the window gives).
  PlotPlace Place;

  // Something is on the plot area.
  bool Plotted() const { return !Drawing.Empty(); }
  // The values are those of a plot drawn to its end.
  bool HasValues() const { return Plotted() && Complete; }

  void Clear() {
    Drawing.Clear();
    Complete = false;
    Curve = {};
  }
};

}  // namespace model
