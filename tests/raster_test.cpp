// The pixels worked out without a window system are the window's: a
// drawing's lines and rectangles, and whole plots, against what Qt paints.
#include "image/Raster.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <random>

#include "QtWindowFixture.h"
#include "image/Svg.h"
#include "toolkit/qt/Replay.h"
#include "ui/PlotExport.h"

namespace {

// `primitives` as the window paints them, over white.
QImage Painted(const std::vector<canvas::Primitive>& primitives, const canvas::PixelRect& area) {
  // The image covers just the given area, so its size must match that of the worked raster for
  // Differing to compare them.
  QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Moves the area's top left corner to pixel (0, 0). With Left and Top at -320, a point at (-300,
  // 10) is painted at (20, 330).
  painter.translate(-area.Left, -area.Top);
  toolkit::Replay(painter, primitives, toolkit::ReplayStyle::Pixels);
  // Finishes painting before the image is returned; otherwise the painter would stay active on it
  // until its destructor ran.
  painter.end();
  return image;
}

int Differing(const image::RgbImage& worked, const QImage& painted) {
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
    EXPECT_EQ(Differing(image::Rasterize(primitives, area), Painted(primitives, area)), 0) << "round " << round;
  }
}

class RasterPlots : public WindowTest,
                    public ::testing::WithParamInterface<std::vector<std::pair<model::Box, std::string>>> {};

// Whole plots, as the window's PNG has them.
// What an SVG draws, read by a real parser: each rect and polyline with its
// geometry and the stroke and fill it inherits, and the document's size.
std::vector<std::string> Shapes(const std::string& svg) {
  std::vector<std::string> shapes;
  // A stack with one set of attributes per open element. The empty set at the bottom gives the
  // root element something to inherit from.
  std::vector<std::map<QString, QString>> inherited{{}};
  QXmlStreamReader reader(QByteArray::fromStdString(svg));
  while (!reader.atEnd()) {
    reader.readNext();
    // The reader reports an end for a self-closing element as well, so pushes and pops stay
    // paired.
    if (reader.isEndElement()) {
      inherited.pop_back();
      continue;
    }
    if (!reader.isStartElement()) continue;
    // Starts from the parent's attributes and lets the element's own replace them. A polyline
    // without a stroke thus takes that of the group around it.
    std::map<QString, QString> attributes = inherited.back();
    for (const QXmlStreamAttribute& a : reader.attributes()) attributes[a.name().toString()] = a.value().toString();
    inherited.push_back(attributes);
    const QString name = reader.name().toString();
    // Stays empty for other elements, such as groups, which only hand down attributes. Whitespace
    // in a polyline's points is folded, so line breaks there make no difference. Reading the
    // title's text also consumes its end tag, so that branch has to pop the stack itself.
    QString shape;
    if (name == QLatin1String("svg"))
      shape = QStringLiteral("svg %1").arg(attributes[QStringLiteral("viewBox")]);
    else if (name == QLatin1String("rect"))
      shape = QStringLiteral("rect %1 %2 %3 %4 fill %5 stroke %6")
                  .arg(attributes[QStringLiteral("x")], attributes[QStringLiteral("y")],
                       attributes[QStringLiteral("width")], attributes[QStringLiteral("height")],
                       attributes[QStringLiteral("fill")], attributes[QStringLiteral("stroke")]);
    else if (name == QLatin1String("polyline"))
      shape = QStringLiteral("polyline %1 stroke %2")
                  .arg(attributes[QStringLiteral("points")].simplified(), attributes[QStringLiteral("stroke")]);
    else if (name == QLatin1String("title"))
      shape = QStringLiteral("title %1").arg(reader.readElementText()), inherited.pop_back();
    if (!shape.isEmpty()) shapes.push_back(shape.toStdString());
  }
  // Malformed XML also ends the loop, so without this check a truncated document could pass as a
  // short list of shapes.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return shapes;
}

TEST_P(RasterPlots, AreTheWindowsPixels) {
  for (const auto& [box, text] : GetParam()) SetText(form->EditOf(box), text);
  UseReferenceClientArea();
  form->Run(model::Command::Draw);
  const model::PlotRecord& plot = form->Model().Plot();
  ASSERT_TRUE(plot.Plotted());
  const QImage window = QImage::fromData(QByteArray::fromStdString(ui::PlotImage(plot, image::ImageFormat::Png)))
                            .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Differing(image::Rasterize(plot.Drawing.Primitives(), ui::PlotArea(plot)), window), 0);
  // The SVG made without a window system draws what the window's SVG draws.
  const std::vector<std::string> own =
      Shapes(image::SvgDocument(plot.Drawing.Primitives(), ui::PlotArea(plot), ui::kPlotTitle));
  EXPECT_EQ(own, Shapes(ui::PlotImage(plot, image::ImageFormat::Svg)));
  EXPECT_GT(own.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RasterPlots,
    ::testing::Values(std::vector<std::pair<model::Box, std::string>>{},
                      std::vector<std::pair<model::Box, std::string>>{
                          {model::Box::Choice, "2"}, {model::Box::A, "5"}, {model::Box::B, "-3"}},
                      std::vector<std::pair<model::Box, std::string>>{
                          {model::Box::Choice, "3"}, {model::Box::A, "-30"}, {model::Box::B, "25,5"}},
                      std::vector<std::pair<model::Box, std::string>>{
                          {model::Box::Choice, "4"}, {model::Box::A, "-1"}, {model::Box::B, "1"}},
                      std::vector<std::pair<model::Box, std::string>>{
                          {model::Box::P, "3"}, {model::Box::A, "1000"}, {model::Box::B, "3000"}}));

// The widths a drawing lays its texts out by are the text font's own: its
// advances as the installed font file holds them (read by Qt's font
// parser, in design units), for every printable character.
TEST(TextFont, WidthsAreTheFontsAdvances) {
  QFont wanted(QString::fromLatin1(canvas::kTextFamily));
  wanted.setPixelSize(2048);  // a pixel a design unit
  const QRawFont font = QRawFont::fromFont(wanted);
  ASSERT_TRUE(font.isValid());
  ASSERT_EQ(font.familyName(), QString::fromLatin1(canvas::kTextFamily)) << "the font is installed";
  ASSERT_EQ(font.unitsPerEm(), 2048);
  for (char c = ' '; c <= '~'; ++c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QLatin1Char(c)));
    ASSERT_EQ(glyphs.size(), 1);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    const std::string text(1, c);
    // (one character: its advance at 14 pixels, rounded up)
    EXPECT_EQ(canvas::TextWidth(text), static_cast<int>(std::ceil(advances[0].x() * canvas::kTextPixels / 2048)))
        << "'" << c << "'";
  }
  EXPECT_EQ(canvas::TextWidth("-0,5"), 25) << "(682 + 1139 + 569 + 1139) units at 14 pixels, rounded up";
  EXPECT_EQ(canvas::TextWidth("\u221210"), canvas::TextWidth("10") + canvas::kTextPixels) << "another character: an em";
}

}  // namespace
