// Conversions between the toolkit's types and Qt's.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>

#include "toolkit/Graphics.h"

namespace toolkit {

inline QColor ToQColor(TColor c) { return QColor(c.r, c.g, c.b); }

// "MS Sans Serif" is not found on Linux: its place is taken by the
// installed sans-serif whose widths fit the layout best.
inline constexpr const char* kFallbackFamily = "Liberation Sans";

// The font at the pixel height of the layout, scaled by `textHeight` / 13.
QFont ToQFont(const TFont& font, int textHeight);

Qt::CursorShape ToQCursor(TCursor cursor);

}  // namespace toolkit
