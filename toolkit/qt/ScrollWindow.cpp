#include "toolkit/qt/ScrollWindow.h"

#include <QScrollBar>

#include "toolkit/ScrollLayout.h"

namespace toolkit {

ScrollWindow::ScrollWindow(std::function<QSize()> scrollRange) : scrollRange_(std::move(scrollRange)) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  horizontalScrollBar()->setTracking(true);
}

void ScrollWindow::FitContent() {
  if (!widget()) return;
  const QSize viewport = maximumViewportSize();
  const QSize range = scrollRange_();
  const ScrollLayout layout =
      LayOutScrolling(viewport.width(), viewport.height(), range.width(), range.height(),
                      verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
  widget()->resize(layout.ContentWidth, layout.ContentHeight);
}

QPoint ScrollWindow::ScrollOffset() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollWindow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  FitContent();
}

}  // namespace toolkit
