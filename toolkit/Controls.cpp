// What the controls do alike on every window system; each side gives
// their windows (ControlSide in Side.h).
#include "runtime/Utf8.h"
#include "toolkit/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TWinControl.h"

namespace toolkit {

// Forwards what is asked of a control to ControlSide and keeps here only the state and rules that
// do not depend on the window system. A constructor first fills the base and its members, with
// native_ from NewSidePart, and only then has a label, edit box or button made from its body.
// Changed and Pressed lead the other way, handing the form's handlers to Dispatch.
TWinControl::TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      native_(NewSidePart<Native>()),
      tabOrder_(tabOrder) {}

TWinControl::~TWinControl() = default;

bool TWinControl::Visible() const { return ControlSide::Visible(*this); }

void TWinControl::SetVisible(bool visible) {
  // The current state is asked of the side, as no copy is kept here; an unchanged state returns
  // early, so the form hears only of real changes.
  if (Visible() == visible) return;
  ControlSide::Show(*this, visible);
  form_.ControlsChanged();
}

void TWinControl::Repaint() { ControlSide::Repaint(*this); }
void TWinControl::SetFocus() { ControlSide::SetFocus(*this); }
bool TWinControl::Focused() const { return ControlSide::Focused(*this); }

void TWinControl::SetAccessibleText(const std::string& name, const std::string& description) {
  ControlSide::Describe(*this, name, description);
}

TLabel::TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      caption_(std::move(caption)),
      native_(NewSidePart<Native>()) {
  ControlSide::MakeLabel(*this);
}

TLabel::~TLabel() = default;

void TLabel::SetVisible(bool visible) {
  if (visible_ == visible) return;
  // Set before the side is called, so that Visible() already gives the new state there.
  visible_ = visible;
  ControlSide::ShowLabel(*this, visible);
  form_.ControlsChanged();
}

void TLabel::Repaint() { ControlSide::RepaintLabel(*this); }

void TLabel::PaintOnClient(ClientPainter& client) const { ControlSide::PaintLabel(*this, client); }

TEdit::TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TWinControl(form, std::move(name), bounds, color, std::move(font), tabOrder) {
  ControlSide::MakeEdit(*this);
}

std::string TEdit::Text() const { return ControlSide::Text(*this); }

// The side gets the text as Kept returns it, not as the caller passed it.
void TEdit::ShowText(const std::string& text) { ControlSide::ShowText(*this, Kept(text)); }

void TEdit::Changed() {
  // An empty std::function throws when called, so a box without a handler is skipped.
  if (OnChange) Dispatch(OnChange);
}

std::string TEdit::Kept(const std::string& text) { return rt::KeptInEditBox(text); }

TButton::TButton(TForm& form, std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder,
                 TCursor cursor)
    : TWinControl(form, std::move(name), bounds, TColor{}, std::move(font), tabOrder),
      caption_(std::move(caption)),
      cursor_(cursor) {
  ControlSide::MakeButton(*this);
}

// OnClick is not run here directly; Pressed is what dispatches it.
void TButton::Click() { ControlSide::Click(*this); }

void TButton::Pressed() {
  if (OnClick) Dispatch(OnClick);
}

}  // namespace toolkit
