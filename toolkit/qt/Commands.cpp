#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>

#include "toolkit/Failure.h"
#include "toolkit/TCommands.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/FormWidgets.h"

namespace toolkit {

struct TCommands::Native {
  std::vector<QAction*> actions;  // owned by the window
};

TCommands::TCommands(TForm& form) : form_(form), native_(std::make_unique<Native>()) {}

TCommands::~TCommands() = default;

int TCommands::Add(TCommand command) {
  auto* action = new QAction(QString::fromStdString(command.Caption), WindowOf(form_));
  if (!command.Shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(command.Shortcut)));
  action->setStatusTip(QString::fromStdString(command.Description));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setCheckable(command.Checkable);
  QObject::connect(action, &QAction::triggered, action, [handler = std::move(command.OnExecute)] {
    if (handler) Dispatch(handler);
  });
  WindowOf(form_)->addAction(action);
  native_->actions.push_back(action);
  return static_cast<int>(native_->actions.size()) - 1;
}

void TCommands::SetEnabled(int command, bool enabled) { native_->actions.at(command)->setEnabled(enabled); }
bool TCommands::Enabled(int command) const { return native_->actions.at(command)->isEnabled(); }

void TCommands::SetChecked(int command, bool checked) {
  const QSignalBlocker quiet(native_->actions.at(command));  // set, not run
  native_->actions.at(command)->setChecked(checked);
}
bool TCommands::Checked(int command) const { return native_->actions.at(command)->isChecked(); }

void TCommands::Execute(int command) {
  if (Enabled(command)) native_->actions.at(command)->trigger();
}

void TCommands::ShowMenu(const std::vector<int>& commands, int screenX, int screenY) {
  QMenu menu(WindowOf(form_));
  DescribeMenuEntries(menu);
  for (int command : commands) {
    if (command < 0)
      menu.addSeparator();
    else
      menu.addAction(native_->actions.at(command));
  }
  menu.exec(QPoint(screenX, screenY));
}

}  // namespace toolkit
