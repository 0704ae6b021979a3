// Layout scaling for screens of other than 96 pixels per inch.
#pragma once

namespace toolkit {

// The layout is designed at 96 pixels per inch with a window-font text
// height of 13 pixels.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// a * b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c);

// The text height of the window font once it is scaled to `pixelsPerInch`.
int TextHeightAt(int pixelsPerInch);

// A layout value (position, size, font height) for a window font of
// `textHeight`: unchanged at the design height, else scaled by
// textHeight / 13.
int ScaleLayout(int value, int textHeight);

}  // namespace toolkit
