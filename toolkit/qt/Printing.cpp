#include "toolkit/qt/Printing.h"

#include <utility>

namespace toolkit {

void SetPrinterSetup(PrinterSetup setup) {
  // A module not loaded yet starts with the dialog.
  if (!setup && !MediaLoaded()) return;
  Media().SetPrinterSetup(std::move(setup));
}

}  // namespace toolkit
