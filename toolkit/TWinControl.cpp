/*
 * Puts a Qt widget behind a windowed control: the derived class creates the widget and hands it to
 * Attach, and the other methods pass through to it. Visibility and focus are read from the widget
 * and not stored here.
 */
#include "toolkit/TWinControl.h"

#include <QWidget>

#include "toolkit/TForm.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/WindowStyle.h"

namespace toolkit {

// There is no widget yet: the derived constructor must call Attach before anything else uses the
// control.
TWinControl::TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TControl(form, std::move(name), bounds, color, std::move(font)), tabOrder_(tabOrder) {}

void TWinControl::Attach(QWidget* widget) {
  widget_ = widget;
  UseWindowStyle(widget_);
  // Only the widget gets scaled pixels; Bounds() stays in layout units, which the form's scroll
  // range relies on.
  widget_->setGeometry(ToQRect(form_.Scaled(Bounds())));
  widget_->setFont(ToQFont(Font(), form_.TextHeight()));
  widget_->setFocusPolicy(Qt::StrongFocus);
}

// isHidden is the widget's own state: a control that was shown still counts as visible while its
// window is hidden.
bool TWinControl::Visible() const { return !widget_->isHidden(); }

void TWinControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  widget_->setVisible(visible);
  // The scroll range counts visible controls only, so it may grow or shrink now.
  form_.ControlsChanged();
}

void TWinControl::Repaint() {
  // Unlike Visible(), isVisible also takes the parents into account.
  if (widget_->isVisible()) widget_->repaint();
}

void TWinControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool TWinControl::Focused() const { return widget_->hasFocus(); }

void TWinControl::SetAccessibleText(const std::string& name, const std::string& description) {
  widget_->setAccessibleName(QString::fromStdString(name));
  widget_->setAccessibleDescription(QString::fromStdString(description));
}

}  // namespace toolkit
