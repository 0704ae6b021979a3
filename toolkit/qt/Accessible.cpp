#include "toolkit/qt/Accessible.h"

#include <QAccessibleWidget>
#include <QtGlobal>

#include "toolkit/qt/EditBox.h"
#include "toolkit/qt/ScrollWindow.h"
#include "toolkit/qt/TFailureBox.h"

namespace toolkit {

AccessibleStandIn::AccessibleStandIn(QWidget* parent, QAccessible::Role role, const QRect& area, const QString& name,
                                     const QString& description)
    : QWidget(parent), role_(role) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(area);
  setAccessibleName(name);
  setAccessibleDescription(description);
}

namespace {

// The failure box: an alert that holds the application until it is closed.
class AccessibleFailureBox : public QAccessibleWidget {
 public:
  explicit AccessibleFailureBox(QWidget* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = true;
    return state;
  }
};

}  // namespace

void Announce(QWidget* window, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(window, text);
  QAccessible::updateAccessibility(&event);
#else
  // A notification that appears is spoken; one that is there already and
  // changes is not, so it is made anew each time.
  constexpr char kName[] = "toolkit-announcement";
  delete window->findChild<AccessibleStandIn*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
  auto* notification = new AccessibleStandIn(window, QAccessible::Notification, QRect(), text);
  notification->setObjectName(QLatin1String(kName));
  notification->show();
#endif
}

QAccessibleInterface* ToolkitAccessible(const QString&, QObject* object) {
  if (auto* standIn = qobject_cast<AccessibleStandIn*>(object)) return new QAccessibleWidget(standIn, standIn->Role());
  if (auto* window = qobject_cast<ScrollWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  if (auto* box = qobject_cast<TFailureBox*>(object)) return new AccessibleFailureBox(box);
  if (auto* box = qobject_cast<EditBox*>(object)) return AccessibleEditBox(box);
  return nullptr;
}

}  // namespace toolkit
