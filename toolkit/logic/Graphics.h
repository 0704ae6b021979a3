// Colours, fonts, pointers and rectangles of the window toolkit.
#pragma once

#include <string>

#include "canvas/Canvas.h"
#include "canvas/Recording.h"

namespace toolkit {

// The palette, by the names the layouts use.
using canvas::clBlack;
using canvas::clBlue;
using canvas::clMaroon;
using canvas::clNavy;
using canvas::clOlive;
using canvas::clPurple;
using canvas::clRed;
using canvas::clSilver;
using canvas::clWhite;
using canvas::clYellow;
using canvas::TColor;

// A font as the layout names it. A negative height is the character
// height in pixels without internal leading.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clNavy;
  bool Bold = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The pointer shown over a control.
enum class TCursor { crDefault, crHelp, crHSplit, crDrag };

// A rectangle by its origin and size, as layouts and screens give it;
// canvas::PixelRect is the same by its corners. The two convert only
// explicitly, by BoundsOf.
struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

inline TBounds BoundsOf(const canvas::PixelRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

// A colour laid over what lies under it, which shows through: `Alpha` of
// 255 parts the colour's.
struct TWash {
  TColor Color;
  int Alpha;
};
// The band that shows a span being chosen on the plot: a light navy wash.
inline constexpr TWash kBandWash{clNavy, 64};

}  // namespace toolkit
