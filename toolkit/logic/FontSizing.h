// The layout sized for the window font: on screens of other than 96
// pixels per inch the font is taller, and the layout grows with it.
#pragma once

namespace toolkit {

// The layout is designed at 96 pixels per inch with a window-font text
// height of 13 pixels.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// a * b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c);

// The text height of the window font on a screen of `pixelsPerInch`.
int TextHeightAt(int pixelsPerInch);

// A layout value (position, size, font height) for a window font of
// `textHeight`: unchanged at the design height, else multiplied by
// textHeight / 13.
int FontSizedLayout(int value, int textHeight);

}  // namespace toolkit
