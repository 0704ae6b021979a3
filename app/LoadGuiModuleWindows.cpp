// The window face on Windows, built into the program: the window over
// Windows' own API and the image exports (PNG through Windows' codecs,
// SVG; PDF is left to the system's PDF printer).
#include <windows.h>

#include <exception>
#include <string>

#include "app/CommandLineRun.h"
#include "app/LoadGuiModule.h"
#include "runtime/WideText.h"
#include "toolkit/TApplication.h"
#include "ui/PlotExport.h"
#include "ui/Unit1.h"

namespace {

int RunWindow(int argc, char** argv, const std::string& hint, const ui::WindowStart& start) {
  // A console that the system opened for this program alone (it was
  // started from the desktop, not from a shell) goes: the program is its
  // window. A shell's console stays, and waits for the window to close.
  DWORD processes[2];
  const bool alone = GetConsoleProcessList(processes, 2) == 1 && FreeConsole();
  // A window that cannot be made is said in one line, as on Linux; in a
  // box where there is no console left to say it in.
  try {
    toolkit::TApplication application(argc, argv);
    application.CreateForm(Form1);
    Form1->Start(start);
    return application.Run();
  } catch (const std::exception& failure) {
    const std::string line = "grafici: cannot open the window: " + std::string(failure.what()) + hint;
    if (alone)
      MessageBoxW(nullptr, rt::WideText(line).c_str(), L"grafici", MB_OK | MB_ICONSTOP);
    else
      ErrorLine(line);
    return 1;
  }
}

toolkit::Outcome RenderPlot(const ui::PlotRecord& plot, toolkit::ImageFormat format, double ratio, std::string& image) {
  return toolkit::OutcomeOf([&] { image = ui::PlotImage(plot, format, ratio); });
}

constexpr GuiModule kModule{RunWindow, RenderPlot};

}  // namespace

const GuiModule* LoadGuiModule(std::string&) { return &kModule; }
