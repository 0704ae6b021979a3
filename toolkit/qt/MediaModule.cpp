// The media module: printing (see Media.h).
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <exception>

#include "platform/Files.h"
#include "runtime/Failure.h"
#include "toolkit/qt/Media.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/Replay.h"

namespace toolkit {
namespace {

bool ShowPrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

PrinterSetup& Setup() {
  static PrinterSetup setup = ShowPrintDialog;
  return setup;
}

// Scales by the smaller of the two ratios and centres the drawing along the other direction. An
// area of 400 by 300 on a page of 4000 by 6000 gets the scale 10, is painted 4000 by 3000 and
// starts 1500 below the page's top. The area's width and height are divisors, so neither may be
// zero.
void PaintPage(QPagedPaintDevice& device, std::span<const canvas::Primitive> primitives,
               const canvas::PixelRect& area) {
  QPainter painter;
  if (!painter.begin(&device)) throw rt::Failure("Cannot make the printout");
  const QRect page = painter.viewport();
  const double scale =
      std::min(page.width() / static_cast<double>(area.Width()), page.height() / static_cast<double>(area.Height()));
  // These transforms act on a point in reverse order: the area's corner goes to the origin, is
  // scaled there, then moves to its place on the page.
  painter.translate(page.x() + (page.width() - area.Width() * scale) / 2,
                    page.y() + (page.height() - area.Height() * scale) / 2);
  painter.scale(scale, scale);
  painter.translate(-area.Left, -area.Top);
  Replay(painter, primitives, ReplayStyle::Paths);
  if (!painter.end()) throw rt::Failure("Cannot make the printout");
}

// One page; a printer that prints to a PDF file gets the file written as
// every output file is (see Files.h): whole or not at all.
void PrintPage(QPrinter& printer, std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area) {
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
    PaintPage(printer, primitives, area);
    return;
  }
  // The document is made in memory, with the printer's page, and written
  // as a file.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  // Set before painting begins, since PaintPage takes its scale from the viewport that layout and
  // resolution give.
  pdf.setPageLayout(printer.pageLayout());
  pdf.setResolution(printer.resolution());
  pdf.setTitle(printer.docName());
  pdf.setCreator(printer.creator());
  // The PDF is completed when its painter ends, which PaintPage does before it returns, so the
  // bytes can be read while pdf still exists.
  PaintPage(pdf, primitives, area);
  platform::SaveFile(QFile::encodeName(file).toStdString(), bytes.toStdString(), platform::Patience::Window);
}

platform::Outcome Print(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                        const std::string& title) {
  return platform::OutcomeOf([&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    printer.setCreator(QStringLiteral("grafici"));
    // A setup that returns false skips the printing without throwing, so cancelling ends the job
    // as a normal completion does.
    if (Setup()(printer)) PrintPage(printer, primitives, area);
  });
}

// Calling an empty std::function throws, so the dialog is stored in its place.
void SetPrinterSetup(PrinterSetup setup) { Setup() = setup ? std::move(setup) : PrinterSetup(ShowPrintDialog); }

constexpr MediaModule kModule{Print, SetPrinterSetup};

}  // namespace
}  // namespace toolkit

extern "C" __attribute__((visibility("default"))) const toolkit::MediaModule* grafici_media_module() {
  return &toolkit::kModule;
}
