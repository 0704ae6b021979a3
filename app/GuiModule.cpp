// The module of the window face: the main window and the image exports.
#include "app/GuiModule.h"

#include "toolkit/SideFeatures.h"
#include "toolkit/TApplication.h"
#include "ui/PlotExport.h"
#include "ui/Unit1.h"

namespace {

int RunMainWindow(int argc, char** argv, const model::WindowStart& start,
                  std::string (*noWindow)(const std::string& cause), std::string& cannotOpen) {
  // Only WindowUnavailable becomes `cannotOpen`; other exceptions leave this function.
  // RunWithWindow goes by that text, not by the returned 1.
  try {
    toolkit::TApplication application(argc, argv, noWindow,
                                      toolkit::kSideFeatures.DesktopEntries ? GRAFICI_APP_ID : "");
    application.CreateForm(Form1);
    // Follows CreateForm, which is given Form1, and precedes Run.
    Form1->Start(start);
    return application.Run();
  } catch (const toolkit::WindowUnavailable& unavailable) {
    cannotOpen = unavailable.what();
    return 1;
  }
}

platform::Outcome RenderPlot(const model::PlotRecord& plot, image::ImageFormat format, double ratio,
                             std::string& image) {
  // A failure comes back as an Outcome, which RunWithoutWindow turns into an exception again.
  return platform::OutcomeOf([&] { image = ui::PlotImage(plot, format, ratio); });
}

// Initialised by position, so the order must match GuiModule's fields.
constexpr GuiModule kModule{RunMainWindow, RenderPlot};

}  // namespace

extern "C" __attribute__((visibility("default"))) const GuiModule* grafici_gui_module() { return &kModule; }
