#include "toolkit/Export.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/qt/Media.h"
#include "toolkit/qt/Replay.h"

namespace toolkit {
namespace {

[[noreturn]] void CannotMake(const char* what) { throw rt::Failure(std::string("Cannot make the ") + what); }

// Painted without anti-aliasing, every pixel has one of the drawing's
// colours (or the white it starts from): as a palette image it is the same
// pixels, written several times faster and far smaller. Left as it is if
// a pixel has another colour.
QImage WithPalette(const QImage& image, std::span<const canvas::Primitive> primitives) {
  QList<QRgb> palette{qRgb(255, 255, 255)};
  for (const canvas::Primitive& p : primitives)
    for (canvas::TColor c : {p.pen, p.brush})
      if (!palette.contains(qRgb(c.r, c.g, c.b)) && palette.size() < 256) palette.append(qRgb(c.r, c.g, c.b));
  QImage indexed(image.size(), QImage::Format_Indexed8);
  if (indexed.isNull()) return image;
  indexed.setColorTable(palette);
  QRgb last = palette[0];
  uchar lastIndex = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* to = indexed.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = from[x] | 0xFF000000u;
      if (pixel != last) {
        const qsizetype index = palette.indexOf(pixel);
        if (index < 0) return image;
        last = pixel;
        lastIndex = static_cast<uchar>(index);
      }
      to[x] = lastIndex;
    }
  }
  return indexed;
}

// The very pixels the window paints on a screen of this pixel ratio, as a
// palette image that records the ratio as its resolution (96 dots per inch
// at 1).
QImage Pixels(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio) {
  QImage image(static_cast<int>(std::lround(area.Width() * ratio)),
               static_cast<int>(std::lround(area.Height() * ratio)), QImage::Format_RGB32);
  if (image.isNull()) CannotMake("image");
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(-area.Left, -area.Top);
  Replay(painter, primitives, ReplayStyle::Pixels);
  painter.end();
  QImage pixels = WithPalette(image, primitives);
  const int dotsPerMeter = static_cast<int>(std::lround(96 * ratio / 0.0254));
  pixels.setDotsPerMeterX(dotsPerMeter);
  pixels.setDotsPerMeterY(dotsPerMeter);
  return pixels;
}

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !QImageWriter(&buffer, "png").write(image)) CannotMake("image");
  return bytes.toStdString();
}

std::string Pdf(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                const std::string& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  // One page of the area's size: a pixel is a point at 72 per inch.
  pdf.setResolution(72);
  pdf.setPageSize(QPageSize(QSizeF(area.Width(), area.Height()), QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setTitle(QString::fromStdString(title));
  pdf.setCreator(QStringLiteral("grafici"));
  QPainter painter;
  if (!painter.begin(&pdf)) CannotMake("document");
  painter.translate(-area.Left, -area.Top);
  Replay(painter, primitives, ReplayStyle::Paths);
  painter.end();
  return bytes.toStdString();
}

// Texts need Qt's fonts, which come with an application: without a window
// (the command line) one of the offscreen platform's, for as long as the
// image is made.
class FontsForTexts {
 public:
  explicit FontsForTexts(std::span<const canvas::Primitive> primitives) {
    if (QCoreApplication::instance()) return;
    if (std::none_of(primitives.begin(), primitives.end(),
                     [](const canvas::Primitive& p) { return p.kind == canvas::Primitive::Text; }))
      return;
    // (quietly: what it says of its settings is no concern of an image's)
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    qInstallMessageHandler(before);
  }

 private:
  int argc_ = 3;
  char name_[8] = "grafici", option_[10] = "-platform", platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace

std::string RenderPixelsOrPdf(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                              image::ImageFormat format, const std::string& title, double ratio) {
  const FontsForTexts fonts(primitives);
  if (format == image::ImageFormat::Pdf) return Pdf(primitives, area, title);
  return Png(Pixels(primitives, area, ratio));
}

void PutTextOnClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void PutImageOnClipboard(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio,
                         const std::string& svg) {
  const QImage pixels = Pixels(primitives, area, ratio);
  auto* data = new QMimeData;
  data->setImageData(pixels);
  data->setData(QStringLiteral("image/png"), QByteArray::fromStdString(Png(pixels)));
  data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
  QGuiApplication::clipboard()->setMimeData(data);
}

void PrintOnPaper(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                  const std::string& title) {
  platform::ThrowIfFailed(Media().Print(primitives, area, title));
}

}  // namespace toolkit
