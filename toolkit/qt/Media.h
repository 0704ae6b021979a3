// Printing (and a printer's PDF) needs Qt's print library, which nothing
// else in the window does. It lives in a module of its own,
// grafici-media.so, loaded the first time a printout is asked for, so that
// the window starts without loading that library.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "canvas/Recording.h"
#include "platform/Outcome.h"

class QPrinter;

namespace toolkit {

// Sets the printer up as the user chooses it; false when cancelled.
using PrinterSetup = std::function<bool(QPrinter& printer)>;

// What the module does. No exception crosses between it and its caller.
struct MediaModule {
  // The printer set up (the print dialog, unless replaced), then the
  // drawing on one page, scaled to fill it at its own aspect ratio and
  // centred; a printer that prints to a PDF file gets the file written as
  // every output file is (see Files.h). Done when the user cancels.
  platform::Outcome (*Print)(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                             const std::string& title);
  // Replaces how the printer is set up; an empty setup restores the dialog.
  void (*SetPrinterSetup)(PrinterSetup setup);
};

// The module, loaded on first use from the folder of the code that asks
// (the window module's, where it is installed beside it) or from the one
// SetMediaFolder gave. Throws rt::Failure when it cannot be loaded.
const MediaModule& Media();
// The module is loaded already.
bool MediaLoaded();

// For programs that carry the toolkit in themselves (tests, benchmarks):
// the folder that holds the module.
void SetMediaFolder(std::string folder);

}  // namespace toolkit

// The module's entry, its one name looked up by the loader.
extern "C" const toolkit::MediaModule* grafici_media_module();
