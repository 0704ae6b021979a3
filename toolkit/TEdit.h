// A single-line edit box.
#pragma once

#include <functional>
#include <string>

#include "toolkit/TWinControl.h"

namespace toolkit {

class EditBox;

class TEdit final : public TWinControl {
 public:
  TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder);

  std::string Text() const;
  // Equal text: nothing happens. Otherwise the text is replaced and
  // OnChange runs once before SetText returns (a failure in it travels to
  // the caller). Typing runs OnChange too, as an event.
  void SetText(const std::string& text);
  // Replaces the text without running OnChange, for a caller that has
  // taken the change already. Returns the text as the box keeps it: at
  // most 32767 characters.
  std::string ShowText(const std::string& text);

  std::function<void()> OnChange;

 private:
  EditBox* edit_;
};

}  // namespace toolkit
