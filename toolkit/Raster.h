// The pixels of a drawing, worked out without a window system: the pixels
// of a one-pixel line, and a drawing's area as an RGB image. They are the
// pixels the window shows at a device pixel ratio of 1, so that a side
// that paints pixel by pixel shows the plot the other side shows.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "canvas/Recording.h"

namespace toolkit {

// Calls plot(x, y) for each pixel of the one-pixel line from (x1, y1) to
// (x2, y2), both ends included: one pixel a step along the longer axis,
// from its smaller end; across it, the position in 16.16 fixed point,
// the slope truncated, starting half a step in (rounded up) where the
// line rises along the steps.
template <class Plot>
void ForEachLinePixel(int x1, int y1, int x2, int y2, Plot plot) {
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::int64_t steps = x2 - x1;
  const std::int64_t slope = steps == 0 ? 0 : (static_cast<std::int64_t>(y2 - y1) * 65536) / steps;
  std::int64_t across = static_cast<std::int64_t>(y1) * 65536 + (slope > 0 ? (slope + 1) / 2 : 0);
  for (std::int64_t step = 0; step <= steps; ++step, across += slope) {
    const int along = x1 + static_cast<int>(step), at = static_cast<int>(across >> 16);
    if (steep)
      plot(at, along);
    else
      plot(along, at);
  }
}

// An image, 0xRRGGBB a pixel, rows from the top.
struct RgbImage {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// `area` of what `primitives` paint, on white: a rectangle's outline in
// its pen from its first corner up to, not including, the second, its
// inside in its brush; a line's pixels in its pen.
RgbImage Rasterize(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area);

}  // namespace toolkit
