#include "image/Raster.h"

#include <algorithm>

namespace image {

RgbImage Rasterize(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double scale) {
  const int width = std::max(DeviceEdge(area.Width(), scale), 0),
            height = std::max(DeviceEdge(area.Height(), scale), 0);
  RgbImage image{
      width, height,
      std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF)};
  const auto put = [&](int x, int y, std::uint32_t color) {
    if (x >= 0 && y >= 0 && x < image.Width && y < image.Height)
      image.Pixels[static_cast<std::size_t>(y) * image.Width + x] = color;
  };
  for (canvas::Primitive p : primitives) {
    // From the area's corner.
    p.x1 -= area.Left;
    p.x2 -= area.Left;
    p.y1 -= area.Top;
    p.y2 -= area.Top;
    ForEachScaledPixel(p, scale, put);
  }
  return image;
}

}  // namespace image
