// Printing a drawing on a printer already set up (a dialog's choice, or a
// PDF file), and the print dialog that tests replace. Both run in the
// media module (see Media.h).
#pragma once

#include <span>

#include "canvas/Recording.h"
#include "toolkit/qt/Media.h"

namespace toolkit {

// One page; the drawing is scaled to fill the page at its own aspect
// ratio and centred. A printer that prints to a PDF file gets the file
// written as every output file is (see Files.h): whole or not at all, a
// failure reported like a failed save. Throws rt::Failure.
void PrintOn(QPrinter& printer, std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area);

// Replaces the print dialog; an empty setup restores it.
void SetPrinterSetup(PrinterSetup setup);

}  // namespace toolkit
