/*
 * Gives form controls their common behaviour on top of one Qt widget. The constructor only makes
 * an empty Native; Attach copies the real one in and must run before visibility, focus, repainting
 * or accessible texts are used, since those go straight to the widget.
 */
#include "toolkit/TWinControl.h"

#include <QWidget>

#include "toolkit/TForm.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/WindowStyle.h"

namespace toolkit {

TWinControl::TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      native_(std::make_unique<Native>()),
      tabOrder_(tabOrder) {}

TWinControl::~TWinControl() = default;

void TWinControl::Attach(const Native& native) {
  *native_ = native;
  QWidget* widget = native_->Widget;
  // Reaches only the inner widgets that exist by now, so a composite widget must be built before
  // it is attached.
  UseWindowStyle(widget);
  widget->setGeometry(ToQRect(form_.Scaled(Bounds())));
  widget->setFont(ToQFont(Font(), form_.TextHeight()));
  widget->setFocusPolicy(Qt::StrongFocus);
}

// Asks for the widget's own hidden state: isVisible() would also be false while a parent is not
// shown.
bool TWinControl::Visible() const { return !native_->Widget->isHidden(); }

void TWinControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  native_->Widget->setVisible(visible);
  form_.ControlsChanged();
}

void TWinControl::Repaint() {
  if (native_->Widget->isVisible()) native_->Widget->repaint();
}

void TWinControl::SetFocus() { native_->Widget->setFocus(Qt::OtherFocusReason); }
bool TWinControl::Focused() const { return native_->Widget->hasFocus(); }

void TWinControl::SetAccessibleText(const std::string& name, const std::string& description) {
  native_->Widget->setAccessibleName(QString::fromStdString(name));
  native_->Widget->setAccessibleDescription(QString::fromStdString(description));
}

}  // namespace toolkit
