// The references: a bare Qt window of the same size, built the same way,
// ended when it is mapped (--mapped) or after its first paint.
//   (no option)         an empty window
//   --edit-and-button   one edit box and one button
//   --widgets           the same widgets and texts as the program's window:
//                       13 edit boxes, 3 buttons and its 18 captions, each
//                       in the font the program shows it in, on content as
//                       wide as its layout, so that the window scrolls
//                       across it as the program's does
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QWidget>
#include <cstring>

#include "FirstPaint.h"

namespace {

// The fonts of the program's window: its captions, edit boxes and buttons
// are in Liberation Sans of 19 pixels, bold but for two boxes; one caption
// is condensed to fit its box, and one is in the window's own font.
QFont Font(int pixels, bool bold, int stretch = QFont::Unstretched) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStretch(stretch);
  return font;
}

struct Caption {
  const char* text;
  QRect box;
  QFont font;
};

class TextWindow : public QWidget {
  Q_OBJECT

 protected:
  void paintEvent(QPaintEvent*) override {
    static const Caption captions[] = {
        {"Kelvandrupino", {536, 8, 121, 24}, Font(19, true, 90)},
        {"GRAFICO di  FUNZIONI nel dominio  [a,b]", {360, 32, 392, 24}, Font(19, true)},
        {"a=", {16, 184, 24, 24}, Font(19, true)},
        {"b=", {16, 216, 25, 24}, Font(19, true)},
        {"Ymin=", {24, 352, 60, 24}, Font(19, true)},
        {"Ymax=", {24, 480, 65, 24}, Font(19, true)},
        {"1..4", {32, 105, 35, 24}, Font(19, true)},
        {"1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W];  2: (px^2+qx+r)/(Wx^2+Lx+M); 3: Sen(x)/x; 4: Cos^3(x)+Sen^3(x).",
         {16, 56, 960, 24},
         Font(19, true)},
        {"Scegli", {8, 80, 59, 24}, Font(19, true)},
        {"per X=", {16, 424, 65, 24}, Font(19, true)},
        {"per X=", {16, 296, 65, 24}, Font(19, true)},
        {"p=", {80, 96, 25, 24}, Font(19, true)},
        {"q=", {288, 96, 25, 24}, Font(19, true)},
        {"r=", {512, 96, 25, 24}, Font(19, true)},
        {"w=", {624, 96, 28, 24}, Font(19, true)},
        {"L?", {576, 88, 12, 13}, Font(11, false)},
        {"L=", {192, 96, 24, 24}, Font(19, true)},
        {"M=", {392, 96, 33, 24}, Font(19, true)},
    };
    QPainter painter(this);
    painter.setPen(Qt::red);
    for (const Caption& caption : captions) {
      painter.fillRect(caption.box, Qt::lightGray);
      painter.setFont(caption.font);
      painter.drawText(caption.box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(caption.text));
    }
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
  QScrollArea scrolling;
  auto* text = new TextWindow;
  QWidget& content = widgets ? static_cast<QWidget&>(*text) : plain;
  for (int i = 0; i < edits; ++i) {
    auto* edit = new QLineEdit(&content);
    if (widgets) edit->setFont(Font(19, i != 4 && i != 9));  // the choice and r are not bold
    edit->setGeometry(300, 10 + 40 * i, 81, 32);
  }
  for (int i = 0; i < buttons; ++i) {
    auto* button = new QPushButton(QStringLiteral("DISEGNA"), &content);
    if (widgets) button->setFont(Font(19, true));
    button->setGeometry(450, 10 + 40 * i, 97, 33);
  }
  QWidget* window = &plain;
  if (widgets) {
    text->resize(976, 640);  // the layout's widest caption ends at 976
    scrolling.setFrameShape(QFrame::NoFrame);
    scrolling.setWidget(text);
    window = &scrolling;
  } else {
    delete text;
  }
  window->setWindowTitle(QStringLiteral("Bare"));
  window->move(6, 86);
  window->resize(835, 672);
  QuitAtMilestone probe(milestone, window, &content);
  window->show();
  return QApplication::exec();
}

#include "startup_bare.moc"
