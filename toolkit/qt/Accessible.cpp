#include "toolkit/qt/Accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QtGlobal>
#include <vector>

#include "toolkit/qt/EditBox.h"
#include "toolkit/qt/FailureMessageBox.h"
#include "toolkit/qt/ScrollWindow.h"

namespace toolkit {

// role_ is set before the body runs because setAccessibleName can already make Qt ask for the
// interface, and the factory then reads Role().
AccessibleStandIn::AccessibleStandIn(QWidget* parent, QAccessible::Role role, const QRect& area, const QString& name,
                                     const QString& description)
    : QWidget(parent), role_(role) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // With nothing painted and no background filled in, what lies beneath stays visible.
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
    // Starts from the widget's usual state, so the modal flag is added to it and replaces nothing.
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = true;
    return state;
  }
};

// The dynamic property that DescribeMenuEntries sets and ToolkitAccessible reads.
constexpr char kDescribedMenu[] = "toolkitDescribedMenu";

// An entry of a described menu: a menu item with the name, description and
// shortcut of its action, which a screen reader can press.
class AccessibleMenuEntry : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleMenuEntry(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  // Both are QPointers, which turn null when the menu or the action is destroyed; a screen reader
  // may still hold the entry then, so the methods below test them before use.
  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    switch (t) {
      // The ampersand marks the mnemonic and is not to be read out: "&Copy" becomes "Copy".
      case QAccessible::Name: return QString(action_->text()).remove(QLatin1Char('&'));
      case QAccessible::Description: return action_->statusTip();
      case QAccessible::Accelerator: return action_->shortcut().toString(QKeySequence::NativeText);
      default: return {};
    }
  }
  QRect rect() const override {
    if (!isValid()) return {};
    // The geometry is relative to the menu, so only its corner is mapped and the size is kept: an
    // entry at (0, 24) of a menu at (300, 200) is reported at (300, 224).
    const QRect entry = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(entry.topLeft()), entry.size());
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    // An entry that is gone or hidden reports nothing but that; the flags below are for entries on
    // screen.
    if (!isValid() || !menu_->isVisible() || !action_->isVisible()) {
      state.invisible = true;
      return state;
    }
    state.focusable = !action_->isSeparator();
    state.focused = menu_->activeAction() == action_;
    state.disabled = !action_->isEnabled();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the caller gets a bare void*, and the action interface is a second base
    // class that need not start at the same address as the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return action_ && !action_->isSeparator() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !isValid() || !action_->isEnabled()) return;
    // The menu is closed before the action runs, so whatever the action opens does not compete
    // with a popup. In CommandSide::ShowMenu, exec has not returned yet at this point, so the
    // action still counts as chosen from the menu.
    menu_->close();
    action_->trigger();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || !action_ || action_->shortcut().isEmpty()) return {};
    return {action_->shortcut().toString(QKeySequence::NativeText)};
  }

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// A described menu: its entries are ours, made when first asked for and
// given back to the cache when the menu goes.
class AccessibleDescribedMenu : public QAccessibleWidget {
 public:
  explicit AccessibleDescribedMenu(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  ~AccessibleDescribedMenu() override {
    // Deleting by id destroys the entry and also drops it from Qt's cache.
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = Menu()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    QAction* action = actions[index];
    // One entry per action: without this lookup each call would register another interface for the
    // same action.
    if (QAccessibleInterface* known = Known(action)) return known;
    auto* entry = new AccessibleMenuEntry(Menu(), action);
    // Registering hands the entry to Qt's cache, which owns it from here; only its id is kept.
    ids_.push_back(QAccessible::registerAccessibleInterface(entry));
    return entry;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child whose object is no action casts to null, which is not in the list, so the result is
    // -1.
    return child ? static_cast<int>(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    return action ? child(static_cast<int>(Menu()->actions().indexOf(action))) : nullptr;
  }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
  // The entry already made for `action`, if any.
  QAccessibleInterface* Known(QAction* action) const {
    // An id whose interface is gone yields null and is skipped, and an entry whose action was
    // destroyed has a null object, so it cannot match.
    for (const QAccessible::Id id : ids_)
      if (QAccessibleInterface* entry = QAccessible::accessibleInterface(id); entry && entry->object() == action)
        return entry;
    return nullptr;
  }

  // Mutable because child(), const in Qt's interface, adds to it.
  mutable std::vector<QAccessible::Id> ids_;
};

}  // namespace

void DescribeMenuEntries(QMenu& menu) { menu.setProperty(kDescribedMenu, true); }

void Announce(QWidget* window, const QString& text) {
  if (!QAccessible::isActive()) return;  // no screen reader to tell
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(window, text);
  QAccessible::updateAccessibility(&event);
#else
  // A notification that appears is spoken; one that is there already and
  // changes is not, so it is made anew each time. Orca says a
  // notification's role before its text, except for one in a status bar:
  // that one is said as its text alone, as a status bar's messages are.
  constexpr char kBar[] = "toolkit-announcements";
  constexpr char kName[] = "toolkit-announcement";
  // Direct children only, here and below, so that a bar deeper in the window is not taken for this
  // one.
  auto* bar = window->findChild<AccessibleStandIn*>(QLatin1String(kBar), Qt::FindDirectChildrenOnly);
  if (bar == nullptr) {
    bar = new AccessibleStandIn(window, QAccessible::StatusBar, QRect(), QString());
    bar->setObjectName(QLatin1String(kBar));
    // A child added to a window already on screen stays hidden until it is shown.
    bar->show();
  }
  // On the first announcement there is none to find, and deleting null does nothing.
  delete bar->findChild<AccessibleStandIn*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
  auto* notification = new AccessibleStandIn(bar, QAccessible::Notification, QRect(), text);
  notification->setObjectName(QLatin1String(kName));
  notification->show();
#endif
}

QAccessibleInterface* ToolkitAccessible(const QString&, QObject* object) {
  // The casts decide, not the class name Qt passes.
  if (auto* standIn = qobject_cast<AccessibleStandIn*>(object)) return new QAccessibleWidget(standIn, standIn->Role());
  if (auto* window = qobject_cast<ScrollWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  if (auto* box = qobject_cast<FailureMessageBox*>(object)) return new AccessibleFailureBox(box);
  if (auto* box = qobject_cast<EditBox*>(object)) return AccessibleEditBox(box);
  if (auto* menu = qobject_cast<QMenu*>(object); menu && menu->property(kDescribedMenu).toBool())
    return new AccessibleDescribedMenu(menu);
  // Null leaves the object to Qt's own interfaces; an unmarked QMenu ends here too.
  return nullptr;
}

}  // namespace toolkit
