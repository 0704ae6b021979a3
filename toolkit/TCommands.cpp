// What a window's commands do alike on every window system.
#include "toolkit/TCommands.h"

#include "toolkit/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {

// Keeps a window's commands in one list, where a command's number is its index, and passes each
// addition and change of state on to the window system's side. Shortcuts, menu entries and direct
// calls all end in Execute, which runs the handler as an event. The context menu goes through its
// coverage test, then its opening hook, then the side.
TCommands::TCommands(TForm& form) : form_(form), native_(NewSidePart<Native>()) {}

TCommands::~TCommands() = default;

int TCommands::Add(TCommand command) {
  const int number = static_cast<int>(entries_.size());
  entries_.push_back({std::move(command), true, false});
  CommandSide::Add(*this, number);
  return number;
}

void TCommands::SetEnabled(int command, bool enabled) {
  entries_.at(command).Enabled = enabled;
  CommandSide::Enable(*this, command, enabled);
}
bool TCommands::Enabled(int command) const { return entries_.at(command).Enabled; }

void TCommands::SetChecked(int command, bool checked) {
  entries_.at(command).Checked = checked;
  CommandSide::Check(*this, command, checked);
}
bool TCommands::Checked(int command) const { return entries_.at(command).Checked; }

void TCommands::Execute(int command) {
  const Entry& entry = entries_.at(command);
  if (entry.Enabled && entry.Command.OnExecute) Dispatch(entry.Command.OnExecute);
}

void TCommands::SetContextMenu(std::function<bool(int x, int y)> covers, std::vector<int> commands,
                               std::function<void(int x, int y)> opening) {
  menuCovers_ = std::move(covers);
  menuCommands_ = std::move(commands);
  menuOpening_ = std::move(opening);
}

bool TCommands::OpenContextMenu(int x, int y, int screenX, int screenY) {
  if (!menuCovers_ || !menuCovers_(x, y)) return false;
  // Stored ahead of the hook, which can therefore already read the new point through MenuX and
  // MenuY.
  menuX_ = x;
  menuY_ = y;
  if (menuOpening_) menuOpening_(x, y);
  CommandSide::ShowMenu(*this, menuCommands_, screenX, screenY);
  return true;
}

void TCommands::ChosenFromMenu(int command) {
  fromMenu_ = true;
  // Clears the flag on leaving the scope, even by an exception, so a later shortcut does not count
  // as a menu choice.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{fromMenu_};
  Execute(command);
}

}  // namespace toolkit
