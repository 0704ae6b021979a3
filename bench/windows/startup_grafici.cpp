// The Windows program's own window start-up, ended after the first paint
// of its client area.
#include "FirstPaint.h"
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  first_paint::EndAfterFirstPaint(L"GraficiForm");
  toolkit::TApplication application(argc, argv);
  application.CreateForm(Form1);
  return application.Run();
}
