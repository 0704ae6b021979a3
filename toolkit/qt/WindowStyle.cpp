#include "toolkit/qt/WindowStyle.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace toolkit {

// One for the application, which owns it and deletes it at its end.
QStyle* WindowStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = QStyleFactory::create(QStringLiteral("Fusion"));
    style->setParent(qApp);
  }
  return style;
}

QPalette WindowPalette() { return WindowStyle()->standardPalette(); }

// A widget's style reaches neither its children nor those made later:
// each is given it.
void UseWindowStyle(QWidget* widget) {
  widget->setStyle(WindowStyle());
  for (QWidget* child : widget->findChildren<QWidget*>()) child->setStyle(WindowStyle());
}

}  // namespace toolkit
