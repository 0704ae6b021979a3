#include "toolkit/qt/Printing.h"

#include <utility>

namespace toolkit {

void PrintOn(QPrinter& printer, std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area) {
  ThrowIfFailed(Media().PrintOn(printer, primitives, area));
}

void SetPrinterSetup(PrinterSetup setup) {
  // A module not loaded yet starts with the dialog.
  if (!setup && !MediaLoaded()) return;
  Media().SetPrinterSetup(std::move(setup));
}

}  // namespace toolkit
