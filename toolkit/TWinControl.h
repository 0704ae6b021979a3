// A control with a window of its own: it can take the focus and lies
// above the form's canvas.
#pragma once

#include <memory>
#include <string>

#include "toolkit/SidePart.h"
#include "toolkit/TControl.h"

namespace toolkit {

class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  bool Windowed() const override { return true; }
  bool Visible() const override;
  void SetVisible(bool visible) override;
  void Repaint() override;
  int TabOrder() const { return tabOrder_; }
  void SetFocus();
  bool Focused() const;
  // What a screen reader says of the control: its name and what it is for.
  void SetAccessibleText(const std::string& name, const std::string& description);
  // Its window, as the toolkit's side for the window system holds it
  // (toolkit/qt/FormWidgets.h, toolkit/win32/Win32.h).
  struct Native;
  const Native& NativeSide() const { return *native_; }
  Native& NativeSide() { return *native_; }

 protected:
  TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder);

 private:
  SidePart<Native> native_;
  int tabOrder_;
};

}  // namespace toolkit
