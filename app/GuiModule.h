// The window face and the image exports live in a module that the program
// loads only when it needs them, so that the command line's --results and
// --table run without loading the window system's libraries. (On Windows
// the module is built into the program.)
#pragma once

#include <string>

#include "image/ImageFormat.h"
#include "model/WindowStart.h"
#include "model/reading/PlotRecord.h"
#include "platform/Outcome.h"

struct GuiModule {
  // Runs the main window until it is closed and returns the exit code.
  // Where the window cannot open, returns 1 with the cause in
  // `cannotOpen` ("cannot open the display ':9'"); where the window system
  // would end the process at once, `noWindow(cause)` is printed first and
  // the process ends with exit code 1 there.
  int (*MainWindow)(int argc, char** argv, const model::WindowStart& start,
                    std::string (*noWindow)(const std::string& cause), std::string& cannotOpen);
  // The plot as the window shows it, in `format`, on a screen of device
  // pixel ratio `ratio`, into `image`.
  platform::Outcome (*RenderPlot)(const model::PlotRecord& plot, image::ImageFormat format, double ratio,
                                  std::string& image);
};

// The module's entry, its one name looked up by the program.
extern "C" const GuiModule* grafici_gui_module();
