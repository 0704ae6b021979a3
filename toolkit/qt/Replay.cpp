#include "toolkit/qt/Replay.h"

#include <QFont>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/QtBridge.h"

namespace toolkit {
namespace {

// Outline with the pen from (x1, y1) to (x2 - 1, y2 - 1), the inside
// filled with the brush: the far edges are not painted.
void PaintRectangle(QPainter& painter, const canvas::Primitive& p) {
  const QRect r = QRect(QPoint(p.x1, p.y1), QPoint(p.x2, p.y2)).normalized();
  painter.setBrush(ToQColor(p.brush));
  painter.drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
}

// A text in the plot's text font, in its box: as pixels in the drawing's
// colours alone, as every other primitive is (no blended edges).
void PaintText(QPainter& painter, const canvas::Primitive& p, ReplayStyle style) {
  QFont font;
  font.setFamilies({QString::fromLatin1(canvas::kTextFamily), QString::fromLatin1(canvas::kTextFallbackFamily)});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(canvas::kTextPixels);
  if (style == ReplayStyle::Pixels) font.setStyleStrategy(QFont::NoAntialias);
  painter.save();
  painter.setFont(font);
  const QRect box = QRect(QPoint(p.x1, p.y1), QPoint(p.x2 - 1, p.y2 - 1)).normalized();
  painter.drawText(box, Qt::AlignVCenter | Qt::TextSingleLine | (p.atStart ? Qt::AlignLeft : Qt::AlignHCenter),
                   QString::fromStdString(p.text));
  painter.restore();
}

}  // namespace

QPen PrimitivePen(canvas::TColor color, int width) {
  QPen pen(ToQColor(color), width <= 1 ? 0 : width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  return pen;
}

int LineWidthFor(qreal devicePixelRatio) { return std::max(1, static_cast<int>(std::lround(devicePixelRatio))); }

void Replay(QPainter& painter, std::span<const canvas::Primitive> primitives, ReplayStyle style,
            std::optional<canvas::PixelRect> only) {
  if (style != ReplayStyle::Pixels) only.reset();  // a polyline is drawn whole
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A pixel of the drawing is `ratio` device pixels: so is every line's
  // width, rounded. A pen wider than one device pixel is centred on its
  // line, so lines are drawn half a pixel further, over the pixel that a
  // one-pixel line covers; fills stay where they are.
  const int width = style == ReplayStyle::Pixels ? LineWidthFor(painter.device()->devicePixelRatio()) : 1;
  const QPointF centre = width > 1 ? QPointF(0.5, 0.5) : QPointF();
  bool penSet = false;
  canvas::TColor pen;
  for (std::size_t i = 0; i < primitives.size();) {
    const canvas::Primitive& p = primitives[i];
    if (only && p.kind != canvas::Primitive::Text && !canvas::PaintedBounds(p).Meets(*only)) {
      ++i;
      continue;
    }
    if (!penSet || p.pen != pen) {
      painter.setPen(PrimitivePen(p.pen, width));
      pen = p.pen;
      penSet = true;
    }
    if (p.kind == canvas::Primitive::Text) {
      PaintText(painter, p, style);
      ++i;
    } else if (p.kind == canvas::Primitive::Rectangle && width > 1) {
      const QRect r = QRect(QPoint(p.x1, p.y1), QPoint(p.x2, p.y2)).normalized();
      painter.fillRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1), ToQColor(p.brush));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(QPointF(r.x(), r.y()) + centre, QSizeF(r.width() - 2, r.height() - 2)));
      ++i;
    } else if (p.kind == canvas::Primitive::Rectangle) {
      PaintRectangle(painter, p);
      ++i;
    } else if (style == ReplayStyle::Paths) {
      const std::size_t end = canvas::PolylineEnd(primitives, i);
      QPolygon points;
      const std::size_t count = end - i + 1;
      points.reserve(static_cast<qsizetype>(count));
      points << QPoint(p.x1, p.y1);
      for (std::size_t k = i; k < end; ++k) points << QPoint(primitives[k].x2, primitives[k].y2);
      painter.drawPolyline(points);
      i = end;
    } else if (width > 1) {
      painter.drawLine(QPointF(p.x1, p.y1) + centre, QPointF(p.x2, p.y2) + centre);
      ++i;
    } else {
      painter.drawLine(p.x1, p.y1, p.x2, p.y2);
      ++i;
    }
  }
}

}  // namespace toolkit
