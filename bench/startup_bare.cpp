// The references: a bare Qt window of the same size, built the same way,
// ended when it is mapped (--mapped) or after its first paint.
//   (no option)         an empty window
//   --edit-and-button   one edit box and one button
//   --widgets           what any window of this kind carries: 13 edit
//                       boxes, 3 buttons and 18 texts in the same fonts
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cstring>

#include "FirstPaint.h"

namespace {

class TextWindow : public QWidget {
  Q_OBJECT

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

bool Has(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const auto milestone = QuitAtMilestone::FromArguments(argc, argv);
  QApplication application(argc, argv);
  const bool widgets = Has(argc, argv, "--widgets");
  const int edits = widgets ? 13 : Has(argc, argv, "--edit-and-button") ? 1 : 0;
  const int buttons = widgets ? 3 : edits;
  QWidget plain;
  TextWindow text;
  QWidget& window = widgets ? static_cast<QWidget&>(text) : plain;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(19);
  font.setBold(true);
  for (int i = 0; i < edits; ++i) {
    auto* edit = new QLineEdit(&window);
    if (widgets) edit->setFont(font);
    edit->setGeometry(300, 10 + 40 * i, 81, 32);
  }
  for (int i = 0; i < buttons; ++i) {
    auto* button = new QPushButton(QStringLiteral("DISEGNA"), &window);
    if (widgets) button->setFont(font);
    button->setGeometry(450, 10 + 40 * i, 97, 33);
  }
  window.setWindowTitle(QStringLiteral("Bare"));
  window.move(6, 86);
  window.resize(835, 672);
  QuitAtMilestone probe(milestone, &window, &window);
  window.show();
  return QApplication::exec();
}

#include "startup_bare.moc"
