/*
 * Keeps a window's commands as Qt actions and refers to them by number. Shortcuts, menu entries
 * and `Execute` all trigger the same action, so its enabled state and handler hold for each route.
 * The context menu is built anew from the stored numbers whenever it opens.
 */
#include "toolkit/TCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "toolkit/Failure.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/ScrollWindow.h"

namespace toolkit {

struct TCommands::Entries {
  std::vector<QAction*> actions;  // owned by the window
};

TCommands::TCommands(ScrollWindow& window) : window_(window), entries_(std::make_unique<Entries>()) {}

TCommands::~TCommands() = default;

int TCommands::Add(TCommand command) {
  auto* action = new QAction(QString::fromStdString(command.Caption), &window_);
  if (!command.Shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(command.Shortcut)));
  action->setStatusTip(QString::fromStdString(command.Description));
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, action, [handler = std::move(command.OnExecute)] {
    if (handler) Dispatch(handler);
  });
  window_.addAction(action);
  entries_->actions.push_back(action);
  // The number is the index in the list; nothing is removed from it, so numbers stay valid.
  return static_cast<int>(entries_->actions.size()) - 1;
}

// An unknown number throws std::out_of_range.
void TCommands::SetEnabled(int command, bool enabled) { entries_->actions.at(command)->setEnabled(enabled); }
bool TCommands::Enabled(int command) const { return entries_->actions.at(command)->isEnabled(); }

void TCommands::Execute(int command) {
  if (Enabled(command)) entries_->actions.at(command)->trigger();
}

void TCommands::SetContextMenu(std::function<bool(int x, int y)> covers, std::vector<int> commands,
                               std::function<void(int x, int y)> opening) {
  menuCovers_ = std::move(covers);
  menuCommands_ = std::move(commands);
  menuOpening_ = std::move(opening);
}

bool TCommands::OpenContextMenu(int x, int y, int screenX, int screenY) {
  if (!menuCovers_ || !menuCovers_(x, y)) return false;
  // Stored before `menuOpening_` runs, so that it and the commands can read the point.
  menuX_ = x;
  menuY_ = y;
  if (menuOpening_) menuOpening_(x, y);
  // The menu lives only for this call, while the actions belong to the window and outlast it.
  QMenu menu(&window_);
  DescribeMenuEntries(menu);
  for (int command : menuCommands_) {
    if (command < 0)
      menu.addSeparator();
    else
      menu.addAction(entries_->actions.at(command));
  }
  // Blocks until the menu closes; the result is true even if nothing was chosen.
  menu.exec(QPoint(screenX, screenY));
  return true;
}

}  // namespace toolkit
