// A canvas that hands every call on to two canvases, the first first: a
// drawing shown and kept at once.
#pragma once

#include "canvas/Canvas.h"

namespace canvas {

class CanvasPair : public Canvas {
 public:
  CanvasPair(Canvas& first, Canvas& second) : first_(first), second_(second) {}
  void SetPenColor(TColor color) override {
    first_.SetPenColor(color);
    second_.SetPenColor(color);
  }
  void SetBrushColor(TColor color) override {
    first_.SetBrushColor(color);
    second_.SetBrushColor(color);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    first_.Rectangle(x1, y1, x2, y2);
    second_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(int x, int y) override {
    first_.MoveTo(x, y);
    second_.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    first_.LineTo(x, y);
    second_.LineTo(x, y);
  }
  void TextIn(int x1, int y1, int x2, int y2, std::string_view text, bool atStart) override {
    first_.TextIn(x1, y1, x2, y2, text, atStart);
    second_.TextIn(x1, y1, x2, y2, text, atStart);
  }

 private:
  Canvas& first_;
  Canvas& second_;
};

}  // namespace canvas
