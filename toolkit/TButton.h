// A push button; Enter or Space clicks it while it has the focus.
#pragma once

#include <functional>
#include <string>

#include "toolkit/TWinControl.h"

namespace toolkit {

class TButton final : public TWinControl {
 public:
  TButton(TForm& form, std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder, TCursor cursor);

  const std::string& Caption() const { return caption_; }
  TCursor Cursor() const { return cursor_; }
  // Clicks the button as the user would.
  void Click();

  std::function<void()> OnClick;

  // ---- the event from the window system's side (Side.h), for it alone ----
  // The user pressed the button: OnClick runs as an event (Dispatch).
  void Pressed();

 private:
  std::string caption_;
  TCursor cursor_;
};

}  // namespace toolkit
