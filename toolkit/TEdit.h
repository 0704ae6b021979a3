// A single-line edit box.
#pragma once

#include <functional>
#include <string>

#include "runtime/Utf8.h"
#include "toolkit/TWinControl.h"

namespace toolkit {

class TEdit final : public TWinControl {
 public:
  TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder);

  std::string Text() const;
  // Replaces the text without running OnChange, for a caller that has
  // taken the change already; the box keeps Kept(text).
  void ShowText(const std::string& text);
  // `text` as an edit box keeps it: at most kMaxLength UTF-16 units, never
  // half a character (rt::KeptInEditBox, the window model's rule too).
  static std::string Kept(const std::string& text);
  static constexpr std::size_t kMaxLength = rt::kEditBoxUnits;

  // Runs, as an event, when the user changes the text: typing, pasting,
  // cutting, undoing.
  std::function<void()> OnChange;

  // ---- the event from the window system's side (Side.h), for it alone ----
  // The user changed the text: OnChange runs as an event (Dispatch).
  void Changed();
};

}  // namespace toolkit
