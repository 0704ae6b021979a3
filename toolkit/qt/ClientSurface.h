// The content of a form's client area, from bottom to top: the form's
// background, the controls that paint on the client (labels) and what the
// canvas painted (kept by the form), the band and the marker. The windowed controls are
// its children, above all that.
#pragma once

#include <QWidget>

namespace toolkit {

class ScrollWindow;
class TForm;

class ClientSurface : public QWidget {
  Q_OBJECT

 public:
  ClientSurface(TForm& form, ScrollWindow& window);
  // The form's key capture is set or cleared: the keys pressed anywhere in
  // its window are offered to it first while it is set.
  void WatchKeys(bool watch);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Shift+F10 as the menu key, as desktops take it.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Escape during a drag, and the keys the form captures, wherever the
  // focus is.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A point of the content in client coordinates.
  QPoint ToClient(QPoint content) const;
  void ShowToolTip(QPoint content, QPoint screen);
  // The drag is over: the keyboard is the focus's again.
  void EndDrag();
  // The application's events are watched while there is a drag or a key
  // capture.
  void UpdateFilter();
  // A key the form captures, taken or not.
  bool OfferKey(QObject* watched, QEvent* event);

  TForm& form_;
  ScrollWindow& window_;
  bool dragging_ = false;
  Qt::MouseButton dragButton_ = Qt::NoButton;  // the button whose release ends the drag
  bool watchingKeys_ = false;
};

}  // namespace toolkit
