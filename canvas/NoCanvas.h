// A canvas that draws nowhere.
#pragma once

#include "canvas/Canvas.h"

namespace canvas {

// Each override discards its arguments and keeps no state, so code that draws through Canvas runs
// unchanged and leaves no output.
class NoCanvas : public Canvas {
 public:
  void SetPenColor(TColor) override {}
  void SetBrushColor(TColor) override {}
  void Rectangle(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextIn(int, int, int, int, std::string_view, bool) override {}
};

}  // namespace canvas
