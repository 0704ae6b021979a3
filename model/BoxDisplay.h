// What shows the window model's boxes: the window's edit controls.
#pragma once

#include <span>
#include <string>

#include "model/Boxes.h"

namespace model {

// A box as a command left it.
struct BoxView {
  Box Which;
  std::string Text;
  bool Visible;
};

class BoxDisplay {
 public:
  virtual ~BoxDisplay() = default;
  // `text` as the box's control would keep it, without showing it: a
  // control may cut a long text short.
  virtual std::string Kept(const std::string& text) const = 0;
  // Shows the boxes a command changed, once at its end, as the model now
  // holds them (as a command sets them, not as typing: the model has
  // taken them already). Shown or hidden first, then filled.
  virtual void ShowBoxes(std::span<const BoxView> changed) = 0;
};

}  // namespace model
