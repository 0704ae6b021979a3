// The marker of a point being followed on the plot: a blue square ring two
// pixels wide about the point, and the box its label is written in (a
// navy outline about pale yellow), drawn over the plot as primitives.
#pragma once

#include <vector>

#include "canvas/Recording.h"

namespace plot {

// The ring about the point (x, y).
std::vector<canvas::Primitive> MarkerRing(int x, int y);
// The label's box.
canvas::Primitive MarkerLabelBox(const canvas::PixelRect& box);

// The label box's height, and its width beyond the label's text: its
// padding, a side's five pixels.
inline constexpr int kMarkerLabelHeight = 19;
inline constexpr int kMarkerLabelPadding = 10;

}  // namespace plot
