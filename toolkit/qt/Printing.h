// The print dialog, which tests replace. It runs in the media module (see
// Media.h).
#pragma once

#include "toolkit/qt/Media.h"

namespace toolkit {

// Replaces the print dialog; an empty setup restores it.
void SetPrinterSetup(PrinterSetup setup);

}  // namespace toolkit
