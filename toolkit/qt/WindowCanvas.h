// The canvas on a form's client area. It paints into a retained layer in
// content coordinates, offset by the scroll position of the moment and
// clipped to the visible client area, so what it painted scrolls with the
// content and survives exposure until the layer is cleared.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "canvas/Canvas.h"

namespace toolkit {

class ScrollWindow;

class WindowCanvas : public canvas::Canvas {
 public:
  explicit WindowCanvas(ScrollWindow& window) : window_(window) {}
  ~WindowCanvas() override { Flush(); }

  void SetPenColor(canvas::TColor color) override;
  void SetBrushColor(canvas::TColor color) override;
  // Outline with the one-pixel pen from (x1, y1) to (x2 - 1, y2 - 1), the
  // inside filled with the brush: the far edges are not painted.
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  // Both end points are painted; the end becomes the current point.
  void LineTo(int x, int y) override;

  // Ends the painting in progress; the layer is then complete.
  void Flush() { painter_.reset(); }

  // Keeps the layer as large as the content, its pixels in place.
  void FitLayer(QSize content);
  // Empties the layer.
  void ClearLayer();
  // Draws the layer onto the content's painter.
  void PaintLayer(QPainter& painter);

 private:
  QPen Pen() const;
  QPainter& Begin();

  ScrollWindow& window_;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  QPoint current_;
  QImage layer_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace toolkit
