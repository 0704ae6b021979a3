// What a window's commands do alike on every window system.
#include "toolkit/TCommands.h"

namespace toolkit {

void TCommands::SetContextMenu(std::function<bool(int x, int y)> covers, std::vector<int> commands,
                               std::function<void(int x, int y)> opening) {
  menuCovers_ = std::move(covers);
  menuCommands_ = std::move(commands);
  menuOpening_ = std::move(opening);
}

}  // namespace toolkit
