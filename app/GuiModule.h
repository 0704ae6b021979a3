// The window face and the image exports live in a module that the program
// loads only when it needs them, so that the command line's --results and
// --table run without loading the window system's libraries.
#pragma once

#include <string>

#include "image/ImageFormat.h"
#include "model/PlotRecord.h"
#include "model/WindowStart.h"
#include "platform/Outcome.h"

struct GuiModule {
  // Runs the window until it is closed and returns the exit code (none
  // where the window is not made for the system yet). When the
  // window cannot open, prints one line, the cause with `hint` after it,
  // and ends the process with exit code 1.
  int (*RunWindow)(int argc, char** argv, const std::string& hint, const model::WindowStart& start);
  // The plot as the window shows it, in `format`, on a screen of device
  // pixel ratio `ratio`, into `image`.
  platform::Outcome (*RenderPlot)(const model::PlotRecord& plot, image::ImageFormat format, double ratio,
                                  std::string& image);
};

// The module's entry, its one name looked up by the program.
extern "C" const GuiModule* grafici_gui_module();
