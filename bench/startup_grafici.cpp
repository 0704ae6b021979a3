// The program's own start-up, ended when its window is mapped (--mapped)
// or after the first paint of its client area.
#include "FirstPaint.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/FormWidgets.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  const auto milestone = QuitAtMilestone::FromArguments(argc, argv);
  toolkit::TApplication application(argc, argv);
  application.CreateForm(Form1);
  QuitAtMilestone probe(milestone, toolkit::WindowOf(*Form1), toolkit::ClientOf(*Form1));
  return application.Run();
}
