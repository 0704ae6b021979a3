// The pixels worked out without a window system are the window's: a
// drawing's lines and rectangles, and whole plots, against what Qt paints.
#include "toolkit/Raster.h"

#include <QImage>
#include <QPainter>
#include <random>

#include "WindowFixture.h"
#include "toolkit/qt/Replay.h"
#include "ui/PlotExport.h"

namespace {

// `primitives` as the window paints them, over white.
QImage Painted(const std::vector<canvas::Primitive>& primitives, const canvas::PixelRect& area) {
  QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(-area.Left, -area.Top);
  toolkit::Replay(painter, primitives, toolkit::ReplayStyle::Pixels);
  painter.end();
  return image;
}

int Differing(const toolkit::RgbImage& worked, const QImage& painted) {
  if (worked.Width != painted.width() || worked.Height != painted.height()) return -1;
  int differing = 0;
  for (int y = 0; y < worked.Height; ++y)
    for (int x = 0; x < worked.Width; ++x) differing += worked.At(x, y) != (painted.pixel(x, y) & 0xFFFFFF);
  return differing;
}

// Lines of every direction and length, short and long, and rectangles.
TEST(Raster, LinesAndRectanglesAreTheWindows) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> place(-300, 300), near(-12, 12);
  const canvas::PixelRect area{-320, -320, 320, 320};
  for (int round = 0; round < 40; ++round) {
    std::vector<canvas::Primitive> primitives;
    for (int i = 0; i < 50; ++i) {
      canvas::Primitive line;
      line.pen = {static_cast<std::uint8_t>(i * 5), 0, 0};
      line.x1 = place(random);
      line.y1 = place(random);
      const bool shortLine = i % 2 == 0;
      line.x2 = shortLine ? line.x1 + near(random) : place(random);
      line.y2 = shortLine ? line.y1 + near(random) : place(random);
      primitives.push_back(line);
    }
    canvas::Primitive box;
    box.kind = canvas::Primitive::Rectangle;
    box.pen = canvas::clPurple;
    box.brush = canvas::clYellow;
    box.x1 = place(random);
    box.y1 = place(random);
    box.x2 = box.x1 + 3 + std::abs(near(random)) * 10;
    box.y2 = box.y1 + 3 + std::abs(near(random)) * 10;
    primitives.insert(primitives.begin() + round % 50, box);
    EXPECT_EQ(Differing(toolkit::Rasterize(primitives, area), Painted(primitives, area)), 0) << "round " << round;
  }
}

class RasterPlots : public WindowTest,
                    public ::testing::WithParamInterface<std::vector<std::pair<ui::Box, std::string>>> {};

// Whole plots, as the window's PNG has them.
TEST_P(RasterPlots, AreTheWindowsPixels) {
  for (const auto& [box, text] : GetParam()) SetText(form->Box(box), text);
  UseReferenceClientArea();
  form->Run(ui::Command::Draw);
  const ui::PlotRecord& plot = form->Model().Plot();
  ASSERT_TRUE(plot.Plotted());
  const QImage window = QImage::fromData(QByteArray::fromStdString(ui::PlotImage(plot, toolkit::ImageFormat::Png)))
                            .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Differing(toolkit::Rasterize(plot.Drawing.Primitives(), ui::PlotArea(plot)), window), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RasterPlots,
    ::testing::Values(
        std::vector<std::pair<ui::Box, std::string>>{},
        std::vector<std::pair<ui::Box, std::string>>{{ui::Box::Choice, "2"}, {ui::Box::A, "5"}, {ui::Box::B, "-3"}},
        std::vector<std::pair<ui::Box, std::string>>{{ui::Box::Choice, "3"}, {ui::Box::A, "-30"}, {ui::Box::B, "25,5"}},
        std::vector<std::pair<ui::Box, std::string>>{{ui::Box::Choice, "4"}, {ui::Box::A, "-1"}, {ui::Box::B, "1"}},
        std::vector<std::pair<ui::Box, std::string>>{{ui::Box::P, "3"}, {ui::Box::A, "1000"}, {ui::Box::B, "3000"}}));

}  // namespace
