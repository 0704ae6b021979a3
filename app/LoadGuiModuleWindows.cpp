// The window face on Windows, built into the program: the window over
// Windows' own API and the image exports (PNG through Windows' codecs,
// SVG; PDF is left to the system's PDF printer).
#include <exception>
#include <string>

#include "app/CommandLineRun.h"
#include "app/LoadGuiModule.h"
#include "toolkit/TApplication.h"
#include "ui/PlotExport.h"
#include "ui/Unit1.h"

namespace {

int RunWindow(int argc, char** argv, const std::string& hint, const model::WindowStart& start) {
  // A window that cannot be made is said in one line, as on Linux (in a
  // box where the program has no console to say it in).
  try {
    toolkit::TApplication application(argc, argv);
    application.CreateForm(Form1);
    Form1->Start(start);
    return application.Run();
  } catch (const std::exception& failure) {
    ErrorLine("grafici: cannot open the window: " + std::string(failure.what()) + hint);
    return 1;
  }
}

platform::Outcome RenderPlot(const model::PlotRecord& plot, image::ImageFormat format, double ratio,
                             std::string& image) {
  return platform::OutcomeOf([&] { image = ui::PlotImage(plot, format, ratio); });
}

constexpr GuiModule kModule{RunWindow, RenderPlot};

}  // namespace

// The error text stays untouched, as the module is built in and the result is never null.
const GuiModule* LoadGuiModule(std::string&) { return &kModule; }
