/*
 * Gives screen readers a graphic for the image widget and a window role for the form's scroll
 * window, through a factory that goes by the object's type.
 */
#include "toolkit/qt/AccessibleImage.h"

#include <QAccessibleWidget>

#include "toolkit/qt/ScrollWindow.h"

namespace toolkit {

AccessibleImage::AccessibleImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

QAccessibleInterface* ToolkitAccessible(const QString&, QObject* object) {
  // dynamic_cast, because AccessibleImage has no Q_OBJECT for qobject_cast to work with.
  if (auto* image = dynamic_cast<AccessibleImage*>(object)) return new QAccessibleWidget(image, QAccessible::Graphic);
  if (auto* window = dynamic_cast<ScrollWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  // Leaves other objects to Qt's remaining factories.
  return nullptr;
}

}  // namespace toolkit
