// What a drawing needs of a canvas: pen and brush colour, rectangle,
// move-to and line-to, and the colours of the palette. Coordinates are
// client-area pixels, y downwards.
#pragma once

#include <cstdint>
#include <string_view>

namespace canvas {

// A 24-bit RGB colour.
struct TColor {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(TColor, TColor) = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clMaroon{128, 0, 0};
inline constexpr TColor clNavy{0, 0, 128};
inline constexpr TColor clOlive{128, 128, 0};
inline constexpr TColor clPurple{128, 0, 128};
inline constexpr TColor clSilver{192, 192, 192};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clBlue{0, 0, 255};
inline constexpr TColor clYellow{255, 255, 0};
inline constexpr TColor clWhite{255, 255, 255};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  // Outline with the pen (one pixel, solid), interior filled with the brush.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Sets the current point.
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current point with the pen; the end becomes current.
  virtual void LineTo(int x, int y) = 0;
  // Writes `text` on one line in the pen's colour, in the scale's font
  // (sans serif, kTextPixels high), centred vertically in the box from
  // (x1, y1) up to (x2, y2), and horizontally too unless `atStart`
  // (then from its left edge). A canvas without text writes nothing.
  virtual void TextIn(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, std::string_view /*text*/, bool /*atStart*/) {}
};

// The height of the scale's font, in pixels (legible from the back of a
// room where the plot is projected).
inline constexpr int kTextPixels = 14;

}  // namespace canvas
