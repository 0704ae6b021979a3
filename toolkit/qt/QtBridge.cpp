/*
 * Converts the toolkit's fonts and cursors to Qt's, and condenses a font whose caption is too
 * wide.
 */
#include "toolkit/qt/QtBridge.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

#include "toolkit/logic/FontSizing.h"

namespace toolkit {

QFont ToQFont(const TFont& font, int textHeight) {
  QFont q(font.Name == "MS Sans Serif" ? QString::fromLatin1(kFallbackFamily) : QString::fromStdString(font.Name));
  // The sign of Height is dropped: -13 and 13 give the same size.
  q.setPixelSize(FontSizedLayout(std::abs(font.Height), textHeight));
  q.setBold(font.Bold);
  return q;
}

Qt::CursorShape ToQCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crHelp: return Qt::WhatsThisCursor;
    case TCursor::crHSplit: return Qt::SplitHCursor;
    case TCursor::crDrag: return Qt::DragMoveCursor;
    case TCursor::crDefault: break;
  }
  return Qt::ArrowCursor;
}

QFont FittedFont(QFont font, const QString& caption, int width) {
  const int advance = QFontMetrics(font).horizontalAdvance(caption);
  // An advance of 120 in a width of 90 gives a stretch of 75. It stops at 50, so much longer
  // captions still overrun.
  if (advance > width) font.setStretch(std::max(50, width * 100 / advance));
  return font;
}

}  // namespace toolkit
