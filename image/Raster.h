// The pixels of a drawing, worked out without a window system: the pixels
// of a one-pixel line, and a drawing's area as an RGB image. They are the
// pixels the window shows at a device pixel ratio of 1, so that a side
// that paints pixel by pixel shows the plot the other side shows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "canvas/Recording.h"

namespace image {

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

// 0xRRGGBB of a colour.
inline std::uint32_t RgbOf(canvas::TColor color) {
  return static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 | color.b;
}

// Calls put(x, y, rgb) for each pixel that `p` paints, in the order
// painted: a rectangle's outline in its pen from its first corner up to,
// not including, the second, its inside in its brush; a line's pixels in
// its pen. A text paints nothing here: its glyphs are the font engine's,
// on the side that has one.
template <class Put>
void ForEachPrimitivePixel(const canvas::Primitive& p, Put put) {
  if (p.kind == canvas::Primitive::Text) return;
  const std::uint32_t pen = RgbOf(p.pen);
  if (p.kind == canvas::Primitive::Line) {
    ForEachLinePixel(p.x1, p.y1, p.x2, p.y2, [&](int x, int y) { put(x, y, pen); });
    return;
  }
  const int left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2) - 1;
  const int top = std::min(p.y1, p.y2), bottom = std::max(p.y1, p.y2) - 1;
  const std::uint32_t brush = RgbOf(p.brush);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) put(x, y, x == left || x == right || y == top || y == bottom ? pen : brush);
}

// On a screen of `ratio` device pixels a pixel (1.25, 1.5, 2, ...): where
// the edge at pixel coordinate `v` lies, and how wide lines are drawn.
inline int DeviceEdge(int v, double ratio) { return static_cast<int>(std::floor(v * ratio + 0.5)); }
// The largest layout length whose device length (DeviceEdge) is at most
// `device` pixels, for a ratio of 1 or more: what `device` pixels hold, so
// that a length made into device pixels and read back is the same.
inline int LayoutHeld(int device, double ratio) { return static_cast<int>(std::ceil((device + 0.5) / ratio)) - 1; }
inline int LineWidthAt(double ratio) { return std::max(1, static_cast<int>(std::floor(ratio + 0.5))); }

// Calls put(x, y, rgb) for each device pixel that `p` paints on a screen
// of `ratio` device pixels a pixel, in the order painted: a rectangle as
// the pixels between its edges' device places, its outline LineWidthAt
// wide; a line as the one-pixel line between its ends' device places with
// a square of that width at each of its pixels. At a ratio of 1 these are
// ForEachPrimitivePixel's pixels; at a whole number N, a rectangle is each
// pixel made N x N.
template <class Put>
void ForEachDevicePixel(const canvas::Primitive& p, double ratio, Put put) {
  if (ratio == 1 || p.kind == canvas::Primitive::Text) {
    ForEachPrimitivePixel(p, put);
    return;
  }
  const int width = LineWidthAt(ratio);
  const std::uint32_t pen = RgbOf(p.pen);
  if (p.kind == canvas::Primitive::Line) {
    // The square's corner for a pixel's centre.
    const auto corner = [&](int v) { return static_cast<int>(std::floor((v + 0.5) * ratio - width / 2.0 + 0.5)); };
    ForEachLinePixel(corner(p.x1), corner(p.y1), corner(p.x2), corner(p.y2), [&](int x, int y) {
      for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx) put(x + dx, y + dy, pen);
    });
    return;
  }
  const int left = DeviceEdge(std::min(p.x1, p.x2), ratio), right = DeviceEdge(std::max(p.x1, p.x2), ratio);
  const int top = DeviceEdge(std::min(p.y1, p.y2), ratio), bottom = DeviceEdge(std::max(p.y1, p.y2), ratio);
  const std::uint32_t brush = RgbOf(p.brush);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      put(x, y, x < left + width || x >= right - width || y < top + width || y >= bottom - width ? pen : brush);
}

// An image, 0xRRGGBB a pixel, rows from the top.
struct RgbImage {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// `area` of what `primitives` paint, on white: a rectangle's outline in
// its pen from its first corner up to, not including, the second, its
// inside in its brush; a line's pixels in its pen. On a screen of `ratio`
// device pixels a pixel, as ForEachDevicePixel paints them where they lie,
// cut at the area's edges' device places (DeviceEdge): the area's pixels
// as a window on that screen shows them.
RgbImage Rasterize(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio = 1);

}  // namespace image
