// A single-line edit box.
#pragma once

#include <functional>
#include <string>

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
  // half a character.
  static std::string Kept(const std::string& text);
  static constexpr std::size_t kMaxLength = 32767;

  // Runs, as an event, when the user changes the text: typing, pasting,
  // cutting, undoing.
  std::function<void()> OnChange;

 private:
  // The side's part (toolkit/<side>/Controls.cpp): the box's window.
  void MakeWindow();
};

}  // namespace toolkit
