// The program's own start-up, ended after the first paint of its window.
#include <QWidget>

#include "FirstPaint.h"
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  toolkit::TApplication application(argc, argv);
  application.CreateForm(Form1);
  QuitAfterFirstPaint probe(Form1->ClientWidget());
  return application.Run();
}
