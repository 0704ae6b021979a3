#include "image/Raster.h"

#include <algorithm>

namespace image {

RgbImage Rasterize(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio) {
  // The area's device pixels where a screen of `ratio` shows them: the
  // drawing made device pixels where it lies, then cut at the area's
  // device edges (at a ratio that is not whole, a drawing moved first
  // would round otherwise).
  const int left = DeviceEdge(area.Left, ratio), top = DeviceEdge(area.Top, ratio);
  const int width = std::max(DeviceEdge(area.Right, ratio) - left, 0),
            height = std::max(DeviceEdge(area.Bottom, ratio) - top, 0);
  RgbImage image{
      width, height,
      std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF)};
  const auto put = [&](int x, int y, std::uint32_t color) {
    x -= left;
    y -= top;
    if (x >= 0 && y >= 0 && x < image.Width && y < image.Height)
      image.Pixels[static_cast<std::size_t>(y) * image.Width + x] = color;
  };
  for (const canvas::Primitive& p : primitives) ForEachDevicePixel(p, ratio, put);
  return image;
}

}  // namespace image
