// The controls of a form over Qt: line edits and push buttons in the
// client area, and labels painted on it (with a stand-in that screen
// readers find).
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QWidget>

#include "toolkit/Side.h"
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
namespace {

// Places the control's window as laid out, in the control's font; the
// form's client area owns it.
void Attach(TWinControl& control, QWidget* widget) {
  control.NativeSide().Widget = widget;
  UseWindowStyle(widget);
  widget->setGeometry(ToQRect(control.Form().FontSized(control.Bounds())));
  widget->setFont(ToQFont(control.Font(), control.Form().TextHeight()));
  widget->setFocusPolicy(Qt::StrongFocus);
}

EditBox* BoxOf(const TEdit& edit) { return static_cast<EditBox*>(WidgetOf(edit)); }

}  // namespace

// ---- windowed controls ----

template struct SidePartEnd<TWinControl::Native>;
template SidePart<TWinControl::Native> NewSidePart<TWinControl::Native>();

bool ControlSide::Visible(const TWinControl& control) { return !WidgetOf(control)->isHidden(); }

void ControlSide::Show(TWinControl& control, bool visible) { WidgetOf(control)->setVisible(visible); }

void ControlSide::Repaint(TWinControl& control) {
  if (WidgetOf(control)->isVisible()) WidgetOf(control)->repaint();
}

void ControlSide::SetFocus(TWinControl& control) { WidgetOf(control)->setFocus(Qt::OtherFocusReason); }
bool ControlSide::Focused(const TWinControl& control) { return WidgetOf(control)->hasFocus(); }

void ControlSide::Describe(TWinControl& control, const std::string& name, const std::string& description) {
  WidgetOf(control)->setAccessibleName(QString::fromStdString(name));
  WidgetOf(control)->setAccessibleDescription(QString::fromStdString(description));
}

// ---- edit boxes ----

void ControlSide::MakeEdit(TEdit& edit) {
  auto* box = new EditBox(ClientOf(edit.Form()));
  Attach(edit, box);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, ToQColor(edit.Color()));
  palette.setColor(QPalette::Text, ToQColor(edit.Font().Color));
  box->setPalette(palette);
  // Typing (and pasting, cutting, undoing) changes the text as an event.
  QObject::connect(box, &QLineEdit::textChanged, box, [&edit] { edit.Changed(); });
}

std::string ControlSide::Text(const TEdit& edit) { return BoxOf(edit)->text().toStdString(); }

void ControlSide::ShowText(TEdit& edit, const std::string& text) {
  const QString replacement = QString::fromStdString(text);
  EditBox* box = BoxOf(edit);
  if (box->text() != replacement) {
    const QSignalBlocker quiet(box);
    box->setText(replacement);
  }
}

// ---- push buttons ----

void ControlSide::MakeButton(TButton& button) {
  auto* push = new PushButton(QString::fromStdString(button.Caption()), ClientOf(button.Form()));
  Attach(button, push);
  QPalette palette = push->palette();
  palette.setColor(QPalette::ButtonText, ToQColor(button.Font().Color));
  push->setPalette(palette);
  push->setCursor(ToQCursor(button.Cursor()));
  push->setAutoDefault(false);
  QObject::connect(push, &QPushButton::clicked, push, [&button] { button.Pressed(); });
}

void ControlSide::Click(TButton& button) { static_cast<PushButton*>(WidgetOf(button))->click(); }

// ---- labels ----

struct TLabel::Native {
  AccessibleStandIn* standIn = nullptr;  // owned by the client area
};
template struct SidePartEnd<TLabel::Native>;
template SidePart<TLabel::Native> NewSidePart<TLabel::Native>();

void ControlSide::MakeLabel(TLabel& label) {
  label.NativeSide().standIn =
      new AccessibleStandIn(ClientOf(label.Form()), QAccessible::StaticText,
                            ToQRect(label.Form().FontSized(label.Bounds())), QString::fromStdString(label.Caption()));
  label.NativeSide().standIn->show();
}

void ControlSide::ShowLabel(TLabel& label, bool visible) { label.NativeSide().standIn->setVisible(visible); }

void ControlSide::RepaintLabel(const TLabel& label) {
  ClientOf(label.Form())->repaint(ToQRect(label.Form().FontSized(label.Bounds())));
}

void ControlSide::PaintLabel(const TLabel& label, TControl::ClientPainter& client) {
  QPainter& painter = client.Painter;
  const TForm& form = label.Form();
  const QRect box = ToQRect(form.FontSized(label.Bounds()));
  if (!client.Area.Meets({box.left(), box.top(), box.right() + 1, box.bottom() + 1})) return;
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.fillRect(box, ToQColor(label.Color()));
  const QString caption = QString::fromStdString(label.Caption());
  // The labels keep their laid-out sizes; a caption wider than its label
  // in the fallback font is condensed to fit rather than cut.
  painter.setFont(FittedFont(ToQFont(label.Font(), form.TextHeight()), caption, box.width()));
  painter.setPen(ToQColor(label.Font().Color));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  painter.restore();
}

}  // namespace toolkit
