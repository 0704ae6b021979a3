// A drawing kept as the steps that made it: each canvas call that paints
// becomes a primitive that carries everything needed to paint it again
// (its colours, both ends of a line), so a primitive can be replayed,
// exported or dropped on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/Canvas.h"

namespace canvas {

// A pixel rectangle by its corners. As an area of pixels (Empty, Width,
// Height), left and top are included, right and bottom excluded.
struct PixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // The two share a pixel.
  bool Meets(const PixelRect& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Primitive;

// The pixels a primitive paints, pen and fill. A one-pixel line with
// square caps reaches half a pixel beyond each end; one pixel of margin on
// every side covers that whatever the rounding. A rectangle paints from
// its smaller corner up to, not including, the larger one; a degenerate
// one is given the same margin as a line.
PixelRect PaintedBounds(const Primitive& p);

struct Primitive {
  enum Kind { Line, Rectangle, Text };
  Kind kind = Line;
  TColor pen;    // outline, line or text colour
  TColor brush;  // fill of a rectangle
  // A line from (x1, y1) to (x2, y2); a rectangle by two corners, as
  // Canvas::Rectangle takes them; the box a text is written in, as
  // Canvas::TextIn takes it.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text = {};  // a text's
  bool atStart = false;   // a text from its box's left edge, else centred
  friend bool operator==(const Primitive&, const Primitive&) = default;
};

inline PixelRect PaintedBounds(const Primitive& p) {
  const int left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2);
  const int top = std::min(p.y1, p.y2), bottom = std::max(p.y1, p.y2);
  if ((p.kind == Primitive::Rectangle || p.kind == Primitive::Text) && right > left && bottom > top)
    return {left, top, right, bottom};
  return {left - 1, top - 1, right + 2, bottom + 2};
}

// Turns canvas calls into primitives: keeps the pen, the brush and the
// current point, and hands on every line and rectangle.
class Recorder : public Canvas {
 public:
  void SetPenColor(TColor color) override { pen_ = color; }
  void SetBrushColor(TColor color) override { brush_ = color; }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add({Primitive::Rectangle, pen_, brush_, x1, y1, x2, y2}); }
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(int x, int y) override {
    Add({Primitive::Line, pen_, brush_, x_, y_, x, y});
    MoveTo(x, y);
  }
  void TextIn(int x1, int y1, int x2, int y2, std::string_view text, bool atStart) override {
    Add({Primitive::Text, pen_, brush_, x1, y1, x2, y2, std::string(text), atStart});
  }

 protected:
  virtual void Add(const Primitive& primitive) = 0;

 private:
  TColor pen_ = clBlack;
  TColor brush_ = clWhite;
  int x_ = 0, y_ = 0;
};

// Keeps every primitive, in order.
class Drawing : public Recorder {
 public:
  const std::vector<Primitive>& Primitives() const { return primitives_; }
  bool Empty() const { return primitives_.empty(); }
  void Clear() { primitives_.clear(); }

 protected:
  void Add(const Primitive& primitive) override { primitives_.push_back(primitive); }

 private:
  std::vector<Primitive> primitives_;
};

// The end of the run of lines from `first` on that continue one another
// (each starts where the one before ended) in one colour: one polyline.
inline std::size_t PolylineEnd(std::span<const Primitive> primitives, std::size_t first) {
  std::size_t end = first + 1;
  while (end < primitives.size()) {
    const Primitive& previous = primitives[end - 1];
    const Primitive& next = primitives[end];
    if (next.kind != Primitive::Line || next.pen != previous.pen || next.x1 != previous.x2 || next.y1 != previous.y2)
      break;
    ++end;
  }
  return end;
}

}  // namespace canvas
