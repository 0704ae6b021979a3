// The references: a bare Qt window of the same size, built the same way,
// ended after its first paint. With --widgets it also carries what any
// window of this kind carries: 13 edit boxes, 3 buttons and 18 texts in
// the same fonts (font database, glyphs, widget polish).
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cstring>

#include "FirstPaint.h"

namespace {

class TextWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(19);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < 18; ++i) painter.drawText(10, 20 + 30 * i, QStringLiteral("GRAFICO di FUNZIONI %1").arg(i));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool widgets = argc > 1 && std::strcmp(argv[1], "--widgets") == 0;
  QWidget plain;
  TextWindow text;
  QWidget& window = widgets ? static_cast<QWidget&>(text) : plain;
  if (widgets) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(19);
    font.setBold(true);
    for (int i = 0; i < 13; ++i) {
      auto* edit = new QLineEdit(&window);
      edit->setFont(font);
      edit->setGeometry(300, 10 + 40 * i, 81, 32);
    }
    for (int i = 0; i < 3; ++i) {
      auto* button = new QPushButton(QStringLiteral("DISEGNA"), &window);
      button->setFont(font);
      button->setGeometry(450, 10 + 40 * i, 97, 33);
    }
  }
  window.setWindowTitle(QStringLiteral("Bare"));
  window.move(6, 86);
  window.resize(835, 672);
  QuitAfterFirstPaint probe(&window);
  window.show();
  return QApplication::exec();
}
