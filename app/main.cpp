// grafici: creates the main window and runs the event loop.
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  toolkit::TApplication application(argc, argv);
  application.CreateForm(Form1);
  return application.Run();
}
