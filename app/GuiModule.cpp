// The module of the window face: the main window and the image exports.
#include "app/GuiModule.h"

#include "toolkit/TApplication.h"
#include "ui/PlotExport.h"
#include "ui/Unit1.h"

namespace {

int RunWindow(int argc, char** argv, const std::string& hint, const model::WindowStart& start) {
  toolkit::TApplication application(argc, argv, [&](const std::string& cause) { return "grafici: " + cause + hint; });
  toolkit::TApplication::SetDesktopFileName(GRAFICI_APP_ID);
  application.CreateForm(Form1);
  Form1->Start(start);
  return application.Run();
}

platform::Outcome RenderPlot(const model::PlotRecord& plot, image::ImageFormat format, double ratio,
                             std::string& image) {
  return platform::OutcomeOf([&] { image = ui::PlotImage(plot, format, ratio); });
}

constexpr GuiModule kModule{RunWindow, RenderPlot};

}  // namespace

extern "C" __attribute__((visibility("default"))) const GuiModule* grafici_gui_module() { return &kModule; }
