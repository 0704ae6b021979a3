// A window's commands over Qt: a QAction each, its shortcut the window's,
// and a QMenu for the context menu.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>

#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TCommands.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/FormWidgets.h"

namespace toolkit {

struct TCommands::Native {
  // Indexed by command number, so commands have to be added in order from 0; at() throws for a
  // number that was not added.
  std::vector<QAction*> actions;  // owned by the window
  bool inMenu = false;            // the context menu is up: an action triggered is its entry chosen
};
template struct SidePartEnd<TCommands::Native>;
template SidePart<TCommands::Native> NewSidePart<TCommands::Native>();

void CommandSide::Add(TCommands& commands, int command) {
  const TCommands::TCommand& entry = commands.Command(command);
  auto* action = new QAction(QString::fromStdString(entry.Caption), WindowOf(commands.Form()));
  if (!entry.Shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(entry.Shortcut)));
  action->setStatusTip(QString::fromStdString(entry.Description));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setCheckable(entry.Checkable);
  // The action is also the connection's context, so the connection ends with it. The lambda holds
  // commands by reference, so commands must live as long as the action can be triggered.
  QObject::connect(action, &QAction::triggered, action, [&commands, command] {
    // Read when the action fires, as the same QAction serves both the shortcut and the menu entry.
    if (commands.NativeSide().inMenu)
      commands.ChosenFromMenu(command);
    else
      commands.Chosen(command);
  });
  // A shortcut works only once its action is added to a widget; being the window's child is not
  // enough.
  WindowOf(commands.Form())->addAction(action);
  commands.NativeSide().actions.push_back(action);
}

void CommandSide::Enable(TCommands& commands, int command, bool enabled) {
  commands.NativeSide().actions.at(command)->setEnabled(enabled);
}

void CommandSide::Check(TCommands& commands, int command, bool checked) {
  QAction* action = commands.NativeSide().actions.at(command);
  const QSignalBlocker quiet(action);  // set, not run
  action->setChecked(checked);
}

void CommandSide::ShowMenu(TCommands& commands, const std::vector<int>& entries, int x, int y) {
  QMenu menu(WindowOf(commands.Form()));
  DescribeMenuEntries(menu);
  for (int command : entries) {
    // A negative number stands for a separator: {0, 1, -1, 2} gives two entries, a line and a
    // third entry.
    if (command < 0)
      menu.addSeparator();
    else
      menu.addAction(commands.NativeSide().actions.at(command));
  }
  commands.NativeSide().inMenu = true;
  // Clears the flag however exec is left, by an exception too; otherwise later shortcuts would be
  // taken for menu choices.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{commands.NativeSide().inMenu};
  menu.exec(QPoint(x, y));
}

}  // namespace toolkit
