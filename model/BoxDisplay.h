// What shows the window model's boxes: the window's edit controls.
#pragma once

#include <functional>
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

// Shows the boxes a command changed, once at its end, as the model now
// holds them (as a command sets them, not as typing: the model has taken
// them already). Shown or hidden first, then filled.
using BoxDisplay = std::function<void(std::span<const BoxView> changed)>;

}  // namespace model
