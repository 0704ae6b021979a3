// What screen readers get of the toolkit's windows beyond Qt's own: the
// top-level window as a frame, stand-ins for what the form paints itself
// (its labels, the image of what the canvas painted), announcements, and
// the failure box as a modal alert. A stand-in is a widget of its own that
// paints nothing and lets every mouse event through, so the window's
// pixels and behaviour stay as they are.
#pragma once

#include <QAccessible>
#include <QWidget>

class QAccessibleInterface;
class QMenu;

namespace toolkit {

class AccessibleStandIn : public QWidget {
  Q_OBJECT

 public:
  // A stand-in over `area` of `parent` that screen readers see with
  // `role`, `name` and `description`.
  AccessibleStandIn(QWidget* parent, QAccessible::Role role, const QRect& area, const QString& name,
                    const QString& description = {});

  QAccessible::Role Role() const { return role_; }

 protected:
  void paintEvent(QPaintEvent*) override {}

 private:
  QAccessible::Role role_;
};

// Says `text` to a screen reader as soon as it can, without moving the
// focus: Qt's announcement where Qt has one; elsewhere a notification
// that appears in a status bar, both stood in for within `window`. (Qt 6.4
// sends a name's or a description's change without its text, and Orca 43
// knows no announcements: a notification is what speaks there, and in a
// status bar it is said as its text alone.)
void Announce(QWidget* window, const QString& text);

// Gives the entries of `menu` their descriptions (each action's status
// tip) for screen readers, beside the name and shortcut Qt gives them.
void DescribeMenuEntries(QMenu& menu);

// The accessibility factory of the toolkit's own widgets.
QAccessibleInterface* ToolkitAccessible(const QString& className, QObject* object);

}  // namespace toolkit
