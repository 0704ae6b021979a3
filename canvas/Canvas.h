// What a drawing needs of a canvas: pen and brush colour, rectangle,
// move-to and line-to, and the colours of the palette. Coordinates are
// client-area pixels, y downwards.
#pragma once

#include <array>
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
  // Writes `text` on one line in the pen's colour, in the text font
  // (below), centred vertically in the box from (x1, y1) up to (x2, y2),
  // and horizontally too unless `atStart` (then from its left edge).
  virtual void TextIn(int x1, int y1, int x2, int y2, std::string_view text, bool atStart) = 0;
};

// The one font of a drawing's texts (the grid's numbers), as every drawer
// writes them: the window's sides, the images, the printer, the SVG.
// Liberation Sans, whose widths are Arial's (Arial where it is missing,
// then any sans serif), kTextPixels high: legible from the back of a room
// where the plot is projected.
inline constexpr const char* kTextFamily = "Liberation Sans";
inline constexpr const char* kTextFallbackFamily = "Arial";
inline constexpr int kTextPixels = 14;

namespace detail {
// Liberation Sans Regular's advance widths (its hmtx table, 2048 units an
// em) for the printable ASCII characters, from ' ' on.
inline constexpr int kUnitsPerEm = 2048;
inline constexpr std::array<int, 95> kAdvances{
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,  1139, 1139, 1139,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139, 2079, 1366, 1366, 1479, 1479, 1366,
    1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593, 1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366,
    1366, 1251, 569,  569,  569,  961,  1139, 682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024,
    455,  1706, 1139, 1139, 1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196};
}  // namespace detail

// How wide `text` is written in the text font, in pixels: the sum of its
// characters' advance widths as the font's own metrics give them (in its
// 2048 units an em), rounded up; a character outside printable ASCII is
// taken as an em. The same on every drawer, so that a drawing is laid out
// alike wherever it is shown.
constexpr int TextWidth(std::string_view text) {
  long units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
      units += detail::kAdvances[byte - 0x20];
    else if ((byte & 0xC0) != 0x80)  // the first byte of any other character
      units += detail::kUnitsPerEm;
  }
  return static_cast<int>((units * kTextPixels + detail::kUnitsPerEm - 1) / detail::kUnitsPerEm);
}

}  // namespace canvas
