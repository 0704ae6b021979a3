#include "image/Raster.h"

#include <algorithm>

namespace image {

RgbImage Rasterize(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area) {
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
  for (const canvas::Primitive& p : primitives) ForEachPrimitivePixel(p, put);
  return image;
}

}  // namespace image
