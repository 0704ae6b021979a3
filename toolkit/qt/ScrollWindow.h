// The top-level window of a form: a scroll area around the client content,
// which is as large as the scroll range and at least as large as the
// client area.
#pragma once

#include <QMargins>
#include <QScrollArea>
#include <functional>
#include <optional>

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
  // Called once the window is placed: shown on the screen (its content
  // painted once), and, where a window manager framed it, resized to what
  // the frame leaves it; after a couple of seconds whatever became of it.
  std::function<void()> OnPlaced;
  // The content was painted (the window is on the screen).
  void Painted();
  // The window was asked to take `size` for its frame: placed once it has.
  void AwaitSize(QSize size);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void CheckFrame();
  void CheckPlaced();

  std::function<QSize()> scrollRange_;
  bool framed_ = false;
  bool painted_ = false, placed_ = false;
  std::optional<QSize> awaited_;
};

}  // namespace toolkit
