// A drawing's pixels on screens of more device pixels than layout pixels
// (125 %, 150 %, 200 % ...), as the Windows window and the scaled PNG
// have them.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "image/Raster.h"
#include "image/Wav.h"

namespace {

using canvas::Primitive;

constexpr std::uint32_t kWhite = 0xFFFFFF, kPurple = 0x800080, kBlack = 0x000000;

Primitive Frame(int x1, int y1, int x2, int y2) {
  Primitive p;
  p.kind = Primitive::Rectangle;
  p.pen = {128, 0, 128};
  p.brush = {255, 255, 255};
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
  return p;
}

Primitive Line(int x1, int y1, int x2, int y2) {
  Primitive p;
  p.kind = Primitive::Line;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
  return p;
}

// Each pixel of `image` made n x n.
image::RgbImage Enlarged(const image::RgbImage& image, int n) {
  image::RgbImage large{image.Width * n, image.Height * n, {}};
  for (int y = 0; y < large.Height; ++y)
    for (int x = 0; x < large.Width; ++x) large.Pixels.push_back(image.At(x / n, y / n));
  return large;
}

// A layout length made device pixels and read back is itself, at every
// scale a screen has; a device length holds no more than it shows.
TEST(ScaledPixels, ALengthMadeDevicePixelsReadsBackTheSame) {
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 3.0})
    for (int length = 0; length <= 4000; ++length) {
      ASSERT_EQ(image::LayoutHeld(image::DeviceEdge(length, scale), scale), length) << length << " at " << scale;
      ASSERT_LE(image::DeviceEdge(image::LayoutHeld(length, scale), scale), length) << length << " at " << scale;
    }
}

// The image is the area's device pixels where a screen of the scale has
// them: from its left and top edges' device places to its right and
// bottom ones'.
TEST(ScaledPixels, TheImageIsTheAreaTimesTheScale) {
  const std::vector<Primitive> drawing{Frame(10, 10, 50, 40)};
  for (const auto& [scale, width, height] :
       {std::tuple{1.0, 41, 31}, std::tuple{1.25, 51, 38}, std::tuple{1.5, 62, 47}, std::tuple{2.0, 82, 62}}) {
    const image::RgbImage image = image::Rasterize(drawing, {10, 10, 51, 41}, scale);
    EXPECT_EQ(image.Width, width) << scale;
    EXPECT_EQ(image.Height, height) << scale;
  }
}

// An area's image is the whole drawing's device pixels cut at the area, at
// every scale: what the window shows there (a drawing moved to the area's
// corner first would round its places otherwise where the scale is not
// whole).
TEST(ScaledPixels, AnAreasImageIsTheWholeDrawingsCutThere) {
  const std::vector<Primitive> drawing{Frame(158, 128, 824, 637), Line(160, 635, 162, 618), Line(162, 618, 251, 200),
                                       Line(251, 130, 251, 635)};
  const canvas::PixelRect area{158, 128, 825, 638};
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    const image::RgbImage whole = image::Rasterize(drawing, {0, 0, area.Right, area.Bottom}, scale);
    const image::RgbImage cut = image::Rasterize(drawing, area, scale);
    const int left = image::DeviceEdge(area.Left, scale), top = image::DeviceEdge(area.Top, scale);
    ASSERT_EQ(cut.Width, whole.Width - left) << scale;
    ASSERT_EQ(cut.Height, whole.Height - top) << scale;
    int differing = 0;
    for (int y = 0; y < cut.Height; ++y)
      for (int x = 0; x < cut.Width; ++x) differing += cut.At(x, y) != whole.At(x + left, y + top);
    EXPECT_EQ(differing, 0) << scale;
  }
}

// At a whole scale a rectangle is each of its pixels made N x N: the
// frame's edges N wide, its inside as at 1.
TEST(ScaledPixels, AtAWholeScaleARectangleIsEachPixelMadeNByN) {
  const std::vector<Primitive> drawing{Frame(3, 4, 40, 30), Line(5, 20, 38, 20), Line(12, 6, 12, 28)};
  const canvas::PixelRect area{0, 0, 45, 35};
  const image::RgbImage once = image::Rasterize(drawing, area);
  for (int n : {2, 3}) EXPECT_EQ(image::Rasterize(drawing, area, n).Pixels, Enlarged(once, n).Pixels) << n;
}

// A line is as many device pixels wide as the scale, rounded, whichever
// way it runs; a slanted one has no gaps.
TEST(ScaledPixels, LinesAreAsWideAsTheScaleRounded) {
  for (const auto& [scale, width] :
       {std::pair{1.0, 1}, std::pair{1.25, 1}, std::pair{1.5, 2}, std::pair{2.0, 2}, std::pair{3.0, 3}}) {
    const canvas::PixelRect area{0, 0, 40, 40};
    const image::RgbImage across = image::Rasterize(std::vector{Line(2, 10, 30, 10)}, area, scale);
    const image::RgbImage down = image::Rasterize(std::vector{Line(10, 2, 10, 30)}, area, scale);
    const int middle = image::DeviceEdge(16, scale);
    int thick = 0, wide = 0;
    for (int i = 0; i < across.Height; ++i) thick += across.At(middle, i) == kBlack;
    for (int i = 0; i < down.Width; ++i) wide += down.At(i, middle) == kBlack;
    EXPECT_EQ(thick, width) << scale;
    EXPECT_EQ(wide, width) << scale;
    const image::RgbImage slanted = image::Rasterize(std::vector{Line(2, 3, 30, 25)}, area, scale);
    int last = -1;
    for (int x = image::DeviceEdge(3, scale); x < image::DeviceEdge(30, scale); ++x) {
      int top = -1;
      for (int y = 0; y < slanted.Height && top < 0; ++y)
        if (slanted.At(x, y) == kBlack) top = y;
      ASSERT_GE(top, 0) << scale << ": a gap at column " << x;
      if (last >= 0) {
        EXPECT_LE(top - last, width) << scale << ": a step at column " << x;
      }
      last = top;
    }
  }
}

TEST(ScaledPixels, ARectangleOutlinesInItsPenAndFillsInItsBrush) {
  const image::RgbImage image = image::Rasterize(std::vector{Frame(0, 0, 20, 10)}, {0, 0, 20, 10}, 1.5);
  EXPECT_EQ(image.At(0, 7), kPurple);
  EXPECT_EQ(image.At(1, 7), kPurple);
  EXPECT_EQ(image.At(2, 7), kWhite);
  EXPECT_EQ(image.At(image.Width - 1, 7), kPurple);
  EXPECT_EQ(image.At(image.Width - 3, 7), kWhite);
}

TEST(Wav, IsRiffPcmSixteenBitStereo) {
  const std::vector<std::int16_t> stereo{1, -1, 32767, -32768};
  const std::string wav = image::WavFile(stereo, 44100);
  ASSERT_EQ(wav.size(), 44u + 8);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.substr(24, 4), std::string("\x44\xac\x00\x00", 4)) << "44100 frames a second";
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(wav.substr(44), std::string("\x01\x00\xff\xff\xff\x7f\x00\x80", 8));
}

}  // namespace
