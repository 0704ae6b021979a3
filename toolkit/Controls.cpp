/*
 * Implements a form's controls over Qt. A label has no widget of its own and repaints its area of
 * the form's client widget, while edit boxes and buttons create a Qt widget as a child of that
 * client and hand it to Attach for geometry, font and focus. User actions arrive as Qt signals and
 * go through Dispatch to the handler, if one is set; visibility changes are reported to the form.
 */
#include "toolkit/Controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "toolkit/Failure.h"
#include "toolkit/Form.h"
#include "toolkit/QtBridge.h"
#include "toolkit/Scaling.h"

namespace toolkit {

QFont ToQFont(const TFont& font, int textHeight) {
  QFont q(font.Name == "MS Sans Serif" ? QString::fromLatin1(kFallbackFamily) : QString::fromStdString(font.Name));
  // Height may be negative, but Qt needs a positive pixel size, so its magnitude is scaled.
  q.setPixelSize(ScaleLayout(std::abs(font.Height), textHeight));
  q.setBold(font.Bold);
  return q;
}

Qt::CursorShape ToQCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crHelp: return Qt::WhatsThisCursor;
    case TCursor::crHSplit: return Qt::SplitHCursor;
    case TCursor::crDrag: return Qt::DragMoveCursor;
    case TCursor::crDefault: break;
  }
  return Qt::ArrowCursor;
}

namespace {

// A push button that Enter clicks as well as Space, wherever it stands.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
      // The click comes a moment later, when the animation releases the button, so the handler
      // does not run inside this key event.
      animateClick();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

// ---- labels ----

TLabel::TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font)
    : TControl(form, std::move(name), bounds, color, std::move(font)), caption_(std::move(caption)) {}

void TLabel::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  form_.ControlsChanged();
}

void TLabel::Repaint() { form_.ClientWidget()->repaint(form_.Scaled(Bounds())); }

// ---- windowed controls ----

TWinControl::TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TControl(form, std::move(name), bounds, color, std::move(font)), tabOrder_(tabOrder) {}

// Derived constructors must call this as soon as their widget exists: the other methods here use
// widget_ without testing it for null.
void TWinControl::Attach(QWidget* widget) {
  widget_ = widget;
  widget_->setGeometry(form_.Scaled(Bounds()));
  widget_->setFont(ToQFont(Font(), form_.TextHeight()));
  widget_->setFocusPolicy(Qt::StrongFocus);
}

// Asks whether the control was hidden, not whether it is on screen, so a control on a form not yet
// shown still counts as visible. Repaint asks the stricter question, as there is nothing to paint
// before then.
bool TWinControl::Visible() const { return !widget_->isHidden(); }

void TWinControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  widget_->setVisible(visible);
  form_.ControlsChanged();
}

void TWinControl::Repaint() {
  if (widget_->isVisible()) widget_->repaint();
}

void TWinControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool TWinControl::Focused() const { return widget_->hasFocus(); }

// ---- edit boxes ----

TEdit::TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TWinControl(form, std::move(name), bounds, color, std::move(font), tabOrder),
      edit_(new QLineEdit(form.ClientWidget())) {
  Attach(edit_);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  palette.setColor(QPalette::Text, ToQColor(Font().Color));
  edit_->setPalette(palette);
  // Typing (and pasting, cutting, undoing) changes the text as an event.
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    // The handler is looked up at each change, so it can be set or replaced after construction.
    if (OnChange) Dispatch(OnChange);
  });
}

std::string TEdit::Text() const { return edit_->text().toStdString(); }

// Setting the text already shown raises no event. Otherwise the handler runs exactly once, called
// directly and not through Dispatch, so an exception it throws reaches the caller of SetText.
void TEdit::SetText(const std::string& text) {
  const QString replacement = QString::fromStdString(text);
  if (edit_->text() == replacement) return;
  {
    // Without the blocker textChanged would run the handler as well, making it two calls. The
    // inner scope lifts the block before OnChange, so changes the handler makes are signalled as
    // usual.
    const QSignalBlocker quiet(edit_);
    edit_->setText(replacement);
  }
  if (OnChange) OnChange();
}

// ---- push buttons ----

TButton::TButton(TForm& form, std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder,
                 TCursor cursor)
    : TWinControl(form, std::move(name), bounds, TColor{}, std::move(font), tabOrder),
      button_(new PushButton(QString::fromStdString(caption), form.ClientWidget())),
      caption_(std::move(caption)),
      cursor_(cursor) {
  Attach(button_);
  QPalette palette = button_->palette();
  palette.setColor(QPalette::ButtonText, ToQColor(Font().Color));
  button_->setPalette(palette);
  button_->setCursor(ToQCursor(cursor));
  // Keeps Qt from making this the button that Enter presses in a dialog while the focus is
  // elsewhere; PushButton handles Enter only when it has the focus.
  button_->setAutoDefault(false);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] {
    if (OnClick) Dispatch(OnClick);
  });
}

// Takes the same path as a user's click, through the clicked signal and Dispatch, before it
// returns; a disabled button ignores it.
void TButton::Click() { button_->click(); }

}  // namespace toolkit
