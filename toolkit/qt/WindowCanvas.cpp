#include "toolkit/qt/WindowCanvas.h"

#include <algorithm>

#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/ScrollWindow.h"

namespace toolkit {

void WindowCanvas::SetPenColor(canvas::TColor color) { pen_ = ToQColor(color); }
void WindowCanvas::SetBrushColor(canvas::TColor color) { brush_ = ToQColor(color); }

void WindowCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  QPainter& painter = Begin();
  painter.setPen(Pen());
  painter.setBrush(brush_);
  const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  painter.drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
}

void WindowCanvas::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void WindowCanvas::LineTo(int x, int y) {
  QPainter& painter = Begin();
  painter.setPen(Pen());
  painter.drawLine(current_, QPoint(x, y));
  current_ = QPoint(x, y);
}

QPen WindowCanvas::Pen() const {
  // A square cap paints a cosmetic line's end pixels whatever its direction.
  QPen pen(pen_, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  return pen;
}

QPainter& WindowCanvas::Begin() {
  QWidget& content = *window_.widget();
  const QPoint offset = window_.ScrollOffset();
  if (!painter_) {
    FitLayer(content.size());
    painter_ = std::make_unique<QPainter>(&layer_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    content.update();
  }
  painter_->setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
  painter_->setClipRect(QRect(QPoint(0, 0), window_.viewport()->size()));
  return *painter_;
}

void WindowCanvas::FitLayer(QSize content) {
  Flush();
  if (layer_.width() >= content.width() && layer_.height() >= content.height()) return;
  QImage grown(std::max(content.width(), layer_.width()), std::max(content.height(), layer_.height()),
               QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  if (!layer_.isNull()) {
    QPainter painter(&grown);
    painter.drawImage(0, 0, layer_);
  }
  layer_ = std::move(grown);
}

void WindowCanvas::ClearLayer() {
  Flush();
  layer_.fill(Qt::transparent);
}

void WindowCanvas::PaintLayer(QPainter& painter) {
  Flush();
  if (!layer_.isNull()) painter.drawImage(0, 0, layer_);
}

}  // namespace toolkit
