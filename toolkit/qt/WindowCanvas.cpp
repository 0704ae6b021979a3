/*
 * Keeps what is drawn and replays it on demand. Add never paints: it stores the primitive and
 * queues an update of the area that changed, which PaintRetained can later fill.
 */
#include "toolkit/qt/WindowCanvas.h"

#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/Replay.h"
#include "toolkit/qt/ScrollWindow.h"

namespace toolkit {
void WindowCanvas::Add(const canvas::Primitive& primitive) {
  const QPoint offset = window_.ScrollOffset();
  const QSize client = window_.viewport()->size();
  // Scrolled to (0, 100) with an 800 x 600 viewport, the clip runs from (0, 100) to (800, 700).
  const Placement where{offset.x(), offset.y(),
                        PixelRect{offset.x(), offset.y(), offset.x() + client.width(), offset.y() + client.height()}};
  const PixelRect changed = retained_.Add(primitive, where);
  if (!changed.Empty()) window_.widget()->update(ToQRect(changed));
}

void WindowCanvas::PaintRetained(QPainter& painter) const {
  for (const RetainedDrawing::Run& run : retained_.Runs()) {
    painter.save();
    // The clip is in content coordinates, so it must be set before the translation.
    painter.setClipRect(ToQRect(run.Where.Clip), Qt::IntersectClip);
    painter.translate(run.Where.Dx, run.Where.Dy);
    Replay(painter, run.Primitives, ReplayStyle::Pixels);
    painter.restore();
  }
}

}  // namespace toolkit
