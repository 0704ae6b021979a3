// Conversions between the toolkit's types and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "canvas/Recording.h"
#include "toolkit/logic/Graphics.h"

namespace toolkit {

inline QColor ToQColor(TColor c) { return QColor(c.r, c.g, c.b); }

inline QRect ToQRect(const TBounds& b) { return QRect(b.Left, b.Top, b.Width, b.Height); }
inline QRect ToQRect(const canvas::PixelRect& r) { return ToQRect(BoundsOf(r)); }
inline TBounds ToBounds(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// "MS Sans Serif" is not found on Linux: its place is taken by the
// installed sans-serif whose widths fit the layout best.
inline constexpr const char* kFallbackFamily = "Liberation Sans";

// The font at the pixel height of the layout, scaled by `textHeight` / 13.
QFont ToQFont(const TFont& font, int textHeight);

Qt::CursorShape ToQCursor(TCursor cursor);

// `font`, condensed where `caption` would be wider than `width` in it, so
// that a label of fixed size shows its whole caption rather than cut it.
QFont FittedFont(QFont font, const QString& caption, int width);

}  // namespace toolkit
