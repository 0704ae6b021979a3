// What screen readers see of the window: the top-level window as a frame,
// and an image over what the canvas painted. The image is a widget of its
// own that paints nothing and lets every mouse event through, so the
// window's pixels and behaviour stay as they are.
#pragma once

#include <QWidget>

class QAccessibleInterface;

namespace toolkit {

class AccessibleImage : public QWidget {
 public:
  explicit AccessibleImage(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// The accessibility factory of the toolkit's own widgets: the scroll area
// that is a form's window speaks as a frame, AccessibleImage as an image.
QAccessibleInterface* ToolkitAccessible(const QString& className, QObject* object);

}  // namespace toolkit
