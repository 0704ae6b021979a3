// What the controls do alike on every window system; each side gives
// their windows (toolkit/<side>/Controls.cpp).
#include "runtime/Utf8.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TWinControl.h"

namespace toolkit {

TWinControl::TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      native_(NewSidePart<Native>()),
      tabOrder_(tabOrder) {}

TWinControl::~TWinControl() = default;

void TWinControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  ShowNative(visible);
  form_.ControlsChanged();
}

void TLabel::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  ShowNative(visible);
  form_.ControlsChanged();
}

TEdit::TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TWinControl(form, std::move(name), bounds, color, std::move(font), tabOrder) {
  MakeWindow();
}

TButton::TButton(TForm& form, std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder,
                 TCursor cursor)
    : TWinControl(form, std::move(name), bounds, TColor{}, std::move(font), tabOrder),
      caption_(std::move(caption)),
      cursor_(cursor) {
  MakeWindow();
}

std::string TEdit::Kept(const std::string& text) {
  std::u16string units = rt::Utf16FromUtf8(text);
  if (units.size() <= kMaxLength) return text;
  // A pair of surrogates the limit would part goes whole.
  const bool parted = units[kMaxLength - 1] >= 0xD800 && units[kMaxLength - 1] <= 0xDBFF;
  units.resize(parted ? kMaxLength - 1 : kMaxLength);
  return rt::Utf8FromUtf16(units);
}

}  // namespace toolkit
