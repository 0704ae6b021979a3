// The reference: a bare Qt window of the same size, built the same way,
// ended after its first paint.
#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.move(6, 86);
  window.resize(835, 672);
  QuitAfterFirstPaint probe(&window);
  window.show();
  return QApplication::exec();
}
