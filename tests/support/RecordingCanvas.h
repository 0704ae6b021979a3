// A canvas that keeps the operations made on it, in order: tests compare
// what a drawing did against the operations they expect.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/Canvas.h"

namespace testing_support {

struct CanvasOp {
  enum Kind { PenColor, BrushColor, Rectangle, MoveTo, LineTo, Text };
  Kind kind;
  canvas::TColor color{};
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // MoveTo/LineTo use x1, y1
  std::string text{};                  // Text's, in its box

  friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
  friend std::ostream& operator<<(std::ostream& out, const CanvasOp& op);
};

class RecordingCanvas : public canvas::Canvas {
 public:
  void SetPenColor(canvas::TColor color) override { ops_.push_back({CanvasOp::PenColor, color}); }
  void SetBrushColor(canvas::TColor color) override { ops_.push_back({CanvasOp::BrushColor, color}); }
  void Rectangle(int x1, int y1, int x2, int y2) override { ops_.push_back({CanvasOp::Rectangle, {}, x1, y1, x2, y2}); }
  void MoveTo(int x, int y) override { ops_.push_back({CanvasOp::MoveTo, {}, x, y}); }
  void LineTo(int x, int y) override { ops_.push_back({CanvasOp::LineTo, {}, x, y}); }
  void TextIn(int x1, int y1, int x2, int y2, std::string_view text, bool /*atStart*/) override {
    ops_.push_back({CanvasOp::Text, {}, x1, y1, x2, y2, std::string(text)});
  }

  const std::vector<CanvasOp>& ops() const { return ops_; }
  void Clear() { ops_.clear(); }

 private:
  std::vector<CanvasOp> ops_;
};

}  // namespace testing_support
