// The top-level window of a form: a scroll area around the client content,
// which is as large as the scroll range and at least as large as the
// client area.
#pragma once

#include <QMargins>
#include <QScrollArea>
#include <functional>

namespace toolkit {

class ScrollWindow : public QScrollArea {
  Q_OBJECT

 public:
  // `scrollRange` gives the furthest right and bottom edges of the
  // visible controls, in pixels of this screen.
  explicit ScrollWindow(std::function<QSize()> scrollRange);

  // Resizes the content to the scroll range or the client area, whichever
  // is larger, with the scroll bars that this calls for.
  void FitContent();

  // The size of the window, without its frame, whose client area is `client`.
  QSize SizeForClient(QSize client) const;

  // The scroll position: where the client area's origin lies in the content.
  QPoint ScrollOffset() const;

  // Called once, when the window system has first put a frame around the
  // window, with the frame's margins.
  std::function<void(QMargins)> OnFramed;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void CheckFrame();

  std::function<QSize()> scrollRange_;
  bool framed_ = false;
};

}  // namespace toolkit
