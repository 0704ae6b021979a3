// The tests' hook on the Qt side: grabs of the widgets, events sent as
// the window system delivers them.
#include "toolkit/Probe.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>

#include "toolkit/Side.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/qt/FailureMessageBox.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"

namespace toolkit::probe {
namespace {

// Keeps the top left part of the grab, cut to the given size or to the grab's own where that is
// smaller. Pixels go row by row as 0xRRGGBB: the mask drops the top byte, so that red, 0xFFFF0000,
// is stored as 0xFF0000.
Image ImageOf(const QImage& grabbed, int width, int height) {
  const QImage rgb = grabbed.convertToFormat(QImage::Format_RGB32);
  Image image;
  image.Width = std::min(width, rgb.width());
  image.Height = std::min(height, rgb.height());
  image.Pixels.reserve(static_cast<std::size_t>(image.Width) * image.Height);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) image.Pixels.push_back(rgb.pixel(x, y) & 0xFFFFFF);
  return image;
}

TColor ColorOf(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// With no default label, a compiler that checks switches over enumerations can report a Key
// without a case.
Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::BackTab: return Qt::Key_Backtab;
    case Key::Return: return Qt::Key_Return;
    case Key::Space: return Qt::Key_Space;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Plus: return Qt::Key_Plus;
    case Key::Minus: return Qt::Key_Minus;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::F10: return Qt::Key_F10;
    case Key::Menu: return Qt::Key_Menu;
    case Key::C: return Qt::Key_C;
    case Key::L: return Qt::Key_L;
    case Key::M: return Qt::Key_M;
    case Key::V: return Qt::Key_V;
    case Key::X: return Qt::Key_X;
    case Key::Z: return Qt::Key_Z;
  }
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
  Qt::KeyboardModifiers held;
  if (modifiers & kShift) held |= Qt::ShiftModifier;
  if (modifiers & kCtrl) held |= Qt::ControlModifier;
  if (modifiers & kAlt) held |= Qt::AltModifier;
  return held;
}

Qt::MouseButton QtButton(Button button) {
  switch (button) {
    case Button::Left: return Qt::LeftButton;
    case Button::Middle: return Qt::MiddleButton;
    case Button::Right: return Qt::RightButton;
    case Button::None: break;
  }
  return Qt::NoButton;
}

}  // namespace

// Grabs the whole window and lets ImageOf cut it to the client size from the top left corner.
Image ClientImage(const TForm& form) {
  return ImageOf(WindowOf(form)->grab().toImage(), form.ClientWidth(), form.ClientHeight());
}

Image ControlImage(const TWinControl& control) {
  const QWidget* widget = WidgetOf(control);
  // QWidget::grab is not a const member, hence the cast.
  return ImageOf(const_cast<QWidget*>(widget)->grab().toImage(), widget->width(), widget->height());
}

ControlState StateOf(const TWinControl& control) {
  const QWidget* widget = WidgetOf(control);
  ControlState state;
  state.Bounds = ToBounds(widget->geometry());
  // False also while an ancestor is hidden, so a control of a window not yet shown counts as not
  // shown.
  state.Shown = widget->isVisible();
  state.FontPixels = widget->font().pixelSize();
  state.Bold = widget->font().bold();
  // Text and colours are read from line edits and buttons alone; for another kind of widget they
  // keep the defaults of ControlState.
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    state.Text = edit->text().toStdString();
    state.Background = ColorOf(edit->palette().color(QPalette::Base));
    state.TextColor = ColorOf(edit->palette().color(QPalette::Text));
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    state.Text = button->text().toStdString();
    state.Background = ColorOf(button->palette().color(QPalette::Button));
    state.TextColor = ColorOf(button->palette().color(QPalette::ButtonText));
  }
  return state;
}

// Gives the width after condensing: the caption is measured in the font that FittedFont returns
// for the label's width, not in the label's plain font.
int CaptionWidth(const TForm& form, const TLabel& label) {
  const QString caption = QString::fromStdString(label.Caption());
  const QFont font =
      FittedFont(ToQFont(label.Font(), form.TextHeight()), caption, form.FontSized(label.Bounds()).Width);
  return QFontMetrics(font).horizontalAdvance(caption);
}

void ProcessEvents() { QApplication::processEvents(); }

void Activate(TForm& form) {
  WindowOf(form)->activateWindow();
  QApplication::setActiveWindow(WindowOf(form));
  // Handles the events that the activation queued, so that their effects are in place on return.
  QApplication::processEvents();
}

void ResizeWindow(TForm& form, int width, int height) {
  WindowOf(form)->resize(width, height);
  QApplication::processEvents();
}

void ScrollTo(TForm& form, int x, int y) {
  toolkit::ScrollTo(form, x, y);
  QApplication::processEvents();
}

// QWidget::repaint paints before it returns, unlike update, so no events need processing here.
void Expose(TForm& form) { ClientOf(form)->repaint(); }

// A comma selects the Italian locale and any other text the C locale, whose separator is a point.
// LC_ALL outranks the other locale variables, and it is set before the event because sendEvent
// runs the handlers at once.
void UseDecimalSeparator(const std::string& separator) {
  // The locale of the process, as the session's settings give it, and the
  // change announced as the system does.
  setenv("LC_ALL", separator == "," ? "it_IT.UTF-8" : "C", 1);
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
}

// Replaces the whole text without touching the clipboard. The cast is unchecked: the widget of a
// TEdit has to be a QLineEdit.
void PasteOver(TEdit& edit, const std::string& text) {
  static_cast<QLineEdit*>(WidgetOf(edit))->setText(QString::fromStdString(text));
}

void PressKey(TForm& form, Key key, unsigned modifiers) {
  QWidget* target = QApplication::focusWidget();
  // Keys go to the focus widget only if it belongs to this form; with no focus, or with the focus
  // in another window, the form's window gets them.
  if (!target || target->window() != WindowOf(form)) target = WindowOf(form);
  if (key == Key::Menu) {
    // The menu key as the window system's window gives it: unless the
    // focus takes the key, a context menu from the keyboard.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, QtModifiers(modifiers));
    QApplication::sendEvent(target, &press);
    // Qt offers an unaccepted key press to the parents in turn, so the event is still unaccepted
    // here only if none of them took it.
    if (!press.isAccepted()) {
      const QPoint at = target->rect().center();
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), QtModifiers(modifiers));
      QApplication::sendEvent(target, &menu);
    }
    // Follows whether or not a context menu was asked for, so that each press has its release. A
    // handler that runs its menu modally delays it until that menu closes.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Menu, QtModifiers(modifiers));
    QApplication::sendEvent(target, &release);
    return;
  }
  QTest::keyClick(target, QtKey(key), QtModifiers(modifiers));
}

// Builds the event as Qt describes the mouse: changed is the button that caused it, held the
// buttons down afterwards. A left press has Left in both, a left release has Left as changed and
// nothing held, and a move has no changed button. A move given Button::Left is therefore a drag,
// and one given Button::None a plain hover.
void Pointer(TForm& form, PointerAction action, int x, int y, Button button, unsigned modifiers) {
  QWidget* client = ClientOf(form);
  const QPointF at(x, y);
  const Qt::MouseButton which = QtButton(button);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton changed = Qt::NoButton;
  Qt::MouseButtons held = which;
  switch (action) {
    case PointerAction::Press:
      type = QEvent::MouseButtonPress;
      changed = which;
      break;
    case PointerAction::Move: break;
    case PointerAction::Release:
      type = QEvent::MouseButtonRelease;
      changed = which;
      held = Qt::NoButton;
      break;
  }
  QMouseEvent event(type, at, client->mapToGlobal(at), changed, held, QtModifiers(modifiers));
  QApplication::sendEvent(client, &event);
}

// The delta is in Qt's angle units, eighths of a degree: 120 is one notch of a common wheel,
// turned away from the user when positive. The pixel delta stays null.
void Wheel(TForm& form, int x, int y, int delta) {
  QWidget* client = ClientOf(form);
  const QPointF at(x, y);
  QWheelEvent event(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(client, &event);
}

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

std::vector<std::string> DismissFailureBoxes() {
  std::vector<std::string> texts;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<FailureMessageBox*>(widget); box && box->isVisible()) {
      // The text is read before done, which can lead to the box's deletion.
      texts.push_back(box->text().toStdString());
      box->done(QMessageBox::Ok);
    }
  return texts;
}

// Closes the open menus from the topmost down, so a submenu comes before the menu that opened it.
// The loop ends when no popup is left or when the active one is not a QMenu.
std::vector<MenuShown> DismissMenus() {
  std::vector<MenuShown> menus;
  while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    MenuShown shown;
    // An entry keeps its words only, without the shortcut after the tab and without mnemonic
    // marks: "&Copy", a tab and "Ctrl+C" give "Copy". A separator becomes "-".
    for (const QAction* action : menu->actions())
      shown.Entries.push_back(
          action->isSeparator()
              ? std::string("-")
              : action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).toStdString());
    shown.Left = menu->geometry().left();
    shown.Top = menu->geometry().top();
    menus.push_back(std::move(shown));
    menu->close();
  }
  return menus;
}

std::pair<int, int> ScreenPoint(const TForm& form, int x, int y) { return FormSide::ScreenPoint(form, x, y); }

struct Repeating::Native {
  QTimer Timer;
};

// Ticks come from the event loop of the creating thread, the first after one full interval; while
// that thread processes no events, none run.
Repeating::Repeating(int milliseconds, std::function<void()> tick) : native_(std::make_unique<Native>()) {
  QObject::connect(&native_->Timer, &QTimer::timeout, std::move(tick));
  native_->Timer.start(milliseconds);
}

// Defined here, where Native is complete, as destroying it requires. The timer is destroyed with
// it, which ends the ticks.
Repeating::~Repeating() = default;

}  // namespace toolkit::probe
