// A static text with its own background, painted by the form below the
// form's canvas and its windowed controls. Screen readers find it as a
// label with its caption.
#pragma once

#include <string>

#include "toolkit/TControl.h"

namespace toolkit {

class AccessibleStandIn;

class TLabel final : public TControl {
 public:
  TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font);

  const std::string& Caption() const { return caption_; }
  bool Windowed() const override { return false; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void Repaint() override;
  void PaintOnClient(ClientPainter& client) const override;

 private:
  std::string caption_;
  bool visible_ = true;
  AccessibleStandIn* standIn_;  // what screen readers find; owned by the client area
};

}  // namespace toolkit
