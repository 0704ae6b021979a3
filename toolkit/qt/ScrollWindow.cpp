/*
 * Fits a form's content to its window and reports, once each, that the window got its frame and
 * that it is placed. Resizes, moves, the first paint and a timer lead to CheckFrame and
 * CheckPlaced, which raise their flags even when no callback is set, so callbacks must be assigned
 * before the window is shown.
 */
#include "toolkit/qt/ScrollWindow.h"

#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "toolkit/logic/ScrollLayout.h"

namespace toolkit {

ScrollWindow::ScrollWindow(std::function<QSize()> scrollRange) : scrollRange_(std::move(scrollRange)) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  horizontalScrollBar()->setTracking(true);
}

void ScrollWindow::FitContent() {
  if (!widget()) return;
  // This is the viewport's size as if no scroll bars were shown, so the layout does not depend on
  // the bars visible now.
  const QSize viewport = maximumViewportSize();
  const QSize range = scrollRange_();
  const ScrollLayout layout =
      LayOutScrolling(viewport.width(), viewport.height(), range.width(), range.height(),
                      verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
  widget()->resize(layout.ContentWidth, layout.ContentHeight);
}

QSize ScrollWindow::SizeForClient(QSize client) const {
  const QSize range = scrollRange_();
  const ViewportSize viewport =
      ViewportForClient(client.width(), client.height(), range.width(), range.height(),
                        verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
  const QMargins margins = contentsMargins();
  return QSize(viewport.Width + margins.left() + margins.right(), viewport.Height + margins.top() + margins.bottom());
}

QPoint ScrollWindow::ScrollOffset() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollWindow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  FitContent();
  // Comes before the checks on placing, so that a size awaited from within OnFramed still holds
  // OnPlaced back.
  CheckFrame();
  if (awaited_ && size() == *awaited_) awaited_.reset();
  CheckPlaced();
}

void ScrollWindow::Painted() {
  if (painted_) return;
  painted_ = true;
  // (a window manager that never answers does not hold the window's
  // first draw for good)
  QTimer::singleShot(2000, this, [this] {
    awaited_.reset();
    CheckPlaced();
  });
  CheckPlaced();
}

void ScrollWindow::AwaitSize(QSize size) {
  // A size the window already has would bring no resize event to end the wait.
  if (size != this->size()) awaited_ = size;
}

void ScrollWindow::CheckPlaced() {
  if (placed_ || !painted_ || awaited_) return;
  // Raised before the callback, which may itself resize the window and lead back here.
  placed_ = true;
  if (OnPlaced) OnPlaced();
}

void ScrollWindow::moveEvent(QMoveEvent* event) {
  QScrollArea::moveEvent(event);
  CheckFrame();
}

// A reparenting window manager frames the window after it is shown, and
// the window learns the frame's size (_NET_FRAME_EXTENTS) no sooner than
// the move or resize that follows.
void ScrollWindow::CheckFrame() {
  if (framed_ || !windowHandle() || !isVisible()) return;
  const QMargins frame = windowHandle()->frameMargins();
  // Null margins leave framed_ unset, so the next move or resize asks again.
  if (frame.isNull()) return;
  framed_ = true;
  if (OnFramed) OnFramed(frame);
}

}  // namespace toolkit
