// A static text with its own background, painted by the form below the
// form's canvas and its windowed controls. Screen readers find it as a
// label with its caption.
#pragma once

#include <memory>
#include <string>

#include "toolkit/SidePart.h"
#include "toolkit/TControl.h"

namespace toolkit {

class TLabel final : public TControl {
 public:
  TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font);
  ~TLabel() override;

  const std::string& Caption() const { return caption_; }
  bool Windowed() const override { return false; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void Repaint() override;
  void PaintOnClient(ClientPainter& client) const override;

  // What screen readers find of it, as the window system's side holds it.
  struct Native;
  const Native& NativeSide() const { return *native_; }
  Native& NativeSide() { return *native_; }

 private:
  std::string caption_;
  bool visible_ = true;
  SidePart<Native> native_;
};

}  // namespace toolkit
