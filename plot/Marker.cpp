/*
 * Builds the marker's shapes as primitives and returns them, drawing nothing itself.
 */
#include "plot/Marker.h"

namespace plot {

std::vector<canvas::Primitive> MarkerRing(int x, int y) {
  std::vector<canvas::Primitive> ring;
  const auto line = [&](int x1, int y1, int x2, int y2) {
    ring.push_back({canvas::Primitive::Line, canvas::clBlue, canvas::clWhite, x1, y1, x2, y2});
  };
  // About (10, 10) the squares span 6 to 14 and 5 to 15.
  for (const int r : {4, 5}) {
    // Each side starts where the one before ended, so every corner begins a line.
    line(x - r, y - r, x + r, y - r);
    line(x + r, y - r, x + r, y + r);
    line(x + r, y + r, x - r, y + r);
    line(x - r, y + r, x - r, y - r);
  }
  return ring;
}

canvas::Primitive MarkerLabelBox(const canvas::PixelRect& box) {
  return {canvas::Primitive::Rectangle, canvas::clNavy, {255, 255, 225}, box.Left, box.Top, box.Right, box.Bottom};
}

}  // namespace plot
