// The window face on Windows, built into the program: the window over
// Windows' own API and the image exports (PNG through Windows' codecs,
// SVG; PDF is left to the system's PDF printer).
#include <windows.h>

#include <exception>
#include <string>

#include "app/CommandLineRun.h"
#include "app/LoadGuiModule.h"
#include "toolkit/TApplication.h"
#include "ui/PlotExport.h"
#include "ui/Unit1.h"

namespace {

int RunWindow(int argc, char** argv, const std::string& hint, const ui::WindowStart& start) {
  // A console that the system opened for this program alone (it was
  // started from the desktop, not from a shell) goes: the program is its
  // window. A shell's console stays, and waits for the window to close.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
  // A window that cannot be made is said in one line, as on Linux.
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

toolkit::Outcome RenderPlot(const ui::PlotRecord& plot, toolkit::ImageFormat format, double ratio, std::string& image) {
  return toolkit::OutcomeOf([&] { image = ui::PlotImage(plot, format, ratio); });
}

constexpr GuiModule kModule{RunWindow, RenderPlot};

}  // namespace

const GuiModule* LoadGuiModule(std::string&) { return &kModule; }
