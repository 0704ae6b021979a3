/*
 * Paints recorded lines and rectangles into a white pixel buffer in the order given, so later ones
 * overwrite earlier ones. Both kinds pass through `put`, which moves drawing coordinates to the
 * area's corner and drops what falls outside.
 */
#include "toolkit/Raster.h"

#include <algorithm>

namespace toolkit {
namespace {

std::uint32_t Rgb(canvas::TColor color) {
  return static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 | color.b;
}

}  // namespace

RgbImage Rasterize(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area) {
  // A negative side counts as 0 here, or the unsigned product would be huge; `put` then accepts no
  // pixel.
  RgbImage image{area.Width(), area.Height(),
                 std::vector<std::uint32_t>(static_cast<std::size_t>(std::max(area.Width(), 0)) *
                                                static_cast<std::size_t>(std::max(area.Height(), 0)),
                                            0xFFFFFF)};
  const auto put = [&](int x, int y, std::uint32_t color) {
    x -= area.Left;
    y -= area.Top;
    if (x >= 0 && y >= 0 && x < image.Width && y < image.Height)
      image.Pixels[static_cast<std::size_t>(y) * image.Width + x] = color;
  };
  for (const canvas::Primitive& p : primitives) {
    const std::uint32_t pen = Rgb(p.pen);
    if (p.kind == canvas::Primitive::Line) {
      ForEachLinePixel(p.x1, p.y1, p.x2, p.y2, [&](int x, int y) { put(x, y, pen); });
      continue;
    }
    // The far edge is left out: corners 2 and 6 paint columns 2 to 5, and equal corners paint
    // nothing.
    const int left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2) - 1;
    const int top = std::min(p.y1, p.y2), bottom = std::max(p.y1, p.y2) - 1;
    const std::uint32_t brush = Rgb(p.brush);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) put(x, y, x == left || x == right || y == top || y == bottom ? pen : brush);
  }
  return image;
}

}  // namespace toolkit
