// Renders the application icon, at build time, from its drawings:
//   render_icons ICON.svg OUTPUT-FOLDER
// writes OUTPUT-FOLDER/<size>.png for the sizes of the icon theme (from
// ICON-<size>.svg beside ICON.svg where a size has a drawing of its own,
// pixel for pixel), and
// OUTPUT-FOLDER/MainIcon.xpm, the window's own 32 x 32 icon in the
// drawing's own colours, as the C array MAINICON: each pixel is a block
// of a large rendering, which shows a line as soon as the line covers a
// good part of it, so thin lines stay whole at the small size.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

QImage Render(QSvgRenderer& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

// The colours of the drawing: olive, white, purple, red, black.
constexpr QRgb kColours[] = {0xFF808000, 0xFFFFFFFF, 0xFF800080, 0xFFFF0000, 0xFF000000};

// The nearest colour of the drawing, or transparent.
QRgb Nearest(QRgb pixel) {
  if (qAlpha(pixel) < 128) return 0;
  const auto distance = [&](QRgb k) {
    const int dr = qRed(k) - qRed(pixel), dg = qGreen(k) - qGreen(pixel), db = qBlue(k) - qBlue(pixel);
    return dr * dr + dg * dg + db * db;
  };
  return *std::min_element(std::begin(kColours), std::end(kColours),
                           [&](QRgb a, QRgb b) { return distance(a) < distance(b); });
}

// `large` shrunk by `factor`: in each block, the curve (black) or an axis
// (red) wins once it covers a fifth of it, the frame (purple) a third;
// otherwise the colour that covers most.
QImage Shrunk(const QImage& large, int factor) {
  QImage small(large.width() / factor, large.height() / factor, QImage::Format_ARGB32);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      std::map<QRgb, int> cover;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) ++cover[Nearest(large.pixel(x * factor + dx, y * factor + dy))];
      const int block = factor * factor;
      QRgb chosen = std::max_element(cover.begin(), cover.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                    })->first;
      if (cover[0xFF800080] * 3 >= block) chosen = 0xFF800080;
      if (cover[0xFFFF0000] * 5 >= block) chosen = 0xFFFF0000;
      if (cover[0xFF000000] * 5 >= block) chosen = 0xFF000000;
      small.setPixel(x, y, chosen);
    }
  return small;
}

// The XPM, transparent pixels as "None", the others by their colour.
bool WriteXpm(const QImage& image, const std::string& path) {
  const char* const symbols = ".#abcdefghijklmnopqrstuvwxyz";
  std::map<QRgb, char> palette;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = qAlpha(image.pixel(x, y)) < 128 ? 0 : (image.pixel(x, y) | 0xFF000000u);
      if (!palette.contains(pixel)) {
        if (palette.size() >= 16) return false;
        const std::size_t index = palette.size();
        palette[pixel] = symbols[index];
      }
    }
  std::ofstream out(path);
  out << "/* XPM */\n// Generated from data/icons/grafici.svg by render_icons: the window's icon.\n"
      << "static const char* const MAINICON[] = {\n"
      << "\"" << image.width() << " " << image.height() << " " << palette.size() << " 1\",\n";
  for (const auto& [rgb, symbol] : palette) {
    char colour[16];
    if (rgb == 0)
      std::snprintf(colour, sizeof colour, "None");
    else
      std::snprintf(colour, sizeof colour, "#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
    out << "\"" << symbol << " c " << colour << "\",\n";
  }
  for (int y = 0; y < image.height(); ++y) {
    out << "\"";
    for (int x = 0; x < image.width(); ++x)
      out << palette[qAlpha(image.pixel(x, y)) < 128 ? 0 : (image.pixel(x, y) | 0xFF000000u)];
    out << "\"" << (y + 1 < image.height() ? "," : "") << "\n";
  }
  out << "};\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_icons ICON.svg OUTPUT-FOLDER\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "render_icons: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string folder = argv[2];
  const QString drawing = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // The small sizes are drawn by hand, a whole pixel for each shape.
    QSvgRenderer own(QString(drawing).replace(QStringLiteral(".svg"), QStringLiteral("-%1.svg").arg(size)));
    if (!Render(own.isValid() ? own : svg, size)
             .save(QString::fromStdString(folder + "/" + std::to_string(size) + ".png"))) {
      std::fprintf(stderr, "render_icons: cannot write the %d-pixel icon\n", size);
      return 1;
    }
  }
  if (!WriteXpm(Shrunk(Render(svg, 256), 8), folder + "/MainIcon.xpm")) {
    std::fprintf(stderr, "render_icons: the window icon needs more than 16 colours\n");
    return 1;
  }
  return 0;
}
