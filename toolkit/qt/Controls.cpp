// The controls of a form over Qt: line edits and push buttons in the
// client area, and labels painted on it (with a stand-in that screen
// readers find).
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QWidget>

#include "toolkit/Failure.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TWinControl.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/EditBox.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/PushButton.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/WindowStyle.h"

namespace toolkit {

// ---- windowed controls ----

template struct SidePartEnd<TWinControl::Native>;
template SidePart<TWinControl::Native> NewSidePart<TWinControl::Native>();

void TWinControl::Attach(const Native& native) {
  *native_ = native;
  QWidget* widget = native_->Widget;
  UseWindowStyle(widget);
  widget->setGeometry(ToQRect(form_.Scaled(Bounds())));
  widget->setFont(ToQFont(Font(), form_.TextHeight()));
  widget->setFocusPolicy(Qt::StrongFocus);
}

bool TWinControl::Visible() const { return !native_->Widget->isHidden(); }

void TWinControl::ShowNative(bool visible) { native_->Widget->setVisible(visible); }

void TWinControl::Repaint() {
  if (native_->Widget->isVisible()) native_->Widget->repaint();
}

void TWinControl::SetFocus() { native_->Widget->setFocus(Qt::OtherFocusReason); }
bool TWinControl::Focused() const { return native_->Widget->hasFocus(); }

void TWinControl::SetAccessibleText(const std::string& name, const std::string& description) {
  native_->Widget->setAccessibleName(QString::fromStdString(name));
  native_->Widget->setAccessibleDescription(QString::fromStdString(description));
}

// ---- edit boxes ----

void TEdit::MakeWindow() {
  auto* edit = new EditBox(ClientOf(form_));
  Attach({edit});
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  palette.setColor(QPalette::Text, ToQColor(Font().Color));
  edit->setPalette(palette);
  // Typing (and pasting, cutting, undoing) changes the text as an event.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
    if (OnChange) Dispatch(OnChange);
  });
}

namespace {

EditBox* BoxOf(const TEdit& edit) { return static_cast<EditBox*>(WidgetOf(edit)); }

}  // namespace

std::string TEdit::Text() const { return BoxOf(*this)->text().toStdString(); }

void TEdit::ShowText(const std::string& text) {
  const QString replacement = QString::fromStdString(text);
  EditBox* edit = BoxOf(*this);
  if (edit->text() != replacement) {
    const QSignalBlocker quiet(edit);
    edit->setText(replacement);
  }
}

// ---- push buttons ----

void TButton::MakeWindow() {
  auto* button = new PushButton(QString::fromStdString(caption_), ClientOf(form_));
  Attach({button});
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, ToQColor(Font().Color));
  button->setPalette(palette);
  button->setCursor(ToQCursor(cursor_));
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    if (OnClick) Dispatch(OnClick);
  });
}

void TButton::Click() { static_cast<PushButton*>(WidgetOf(*this))->click(); }

// ---- labels ----

struct TLabel::Native {
  AccessibleStandIn* standIn;  // owned by the client area
};

TLabel::TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      caption_(std::move(caption)),
      native_(std::make_unique<Native>(
          Native{new AccessibleStandIn(ClientOf(form), QAccessible::StaticText, ToQRect(form.Scaled(Bounds())),
                                       QString::fromStdString(caption_))})) {
  native_->standIn->show();
}

TLabel::~TLabel() = default;

void TLabel::ShowNative(bool visible) { native_->standIn->setVisible(visible); }

void TLabel::Repaint() { ClientOf(form_)->repaint(ToQRect(form_.Scaled(Bounds()))); }

void TLabel::PaintOnClient(ClientPainter& client) const {
  QPainter& painter = client.Painter;
  const QRect box = ToQRect(form_.Scaled(Bounds()));
  if (!client.Area.Meets({box.left(), box.top(), box.right() + 1, box.bottom() + 1})) return;
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.fillRect(box, ToQColor(Color()));
  const QString caption = QString::fromStdString(caption_);
  // The labels keep their laid-out sizes; a caption wider than its label
  // in the fallback font is condensed to fit rather than cut.
  painter.setFont(FittedFont(ToQFont(Font(), form_.TextHeight()), caption, box.width()));
  painter.setPen(ToQColor(Font().Color));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  painter.restore();
}

}  // namespace toolkit
