// What a window's commands do alike on every window system.
#include "toolkit/TCommands.h"

namespace toolkit {

void TCommands::SetContextMenu(std::function<bool(int x, int y)> covers, std::vector<int> commands,
                               std::function<void(int x, int y)> opening) {
  menuCovers_ = std::move(covers);
  menuCommands_ = std::move(commands);
  menuOpening_ = std::move(opening);
}

bool TCommands::OpenContextMenu(int x, int y, int screenX, int screenY) {
  if (!menuCovers_ || !menuCovers_(x, y)) return false;
  menuX_ = x;
  menuY_ = y;
  if (menuOpening_) menuOpening_(x, y);
  // (the entry chosen runs before the menu is gone)
  fromMenu_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{fromMenu_};
  ShowMenu(menuCommands_, screenX, screenY);
  return true;
}

}  // namespace toolkit
