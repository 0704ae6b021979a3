// How the window starts when the command line opens it: texts typed into
// its boxes, its client size, whether it shows the grid, and whether it
// draws once as "DISEGNA" would.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/Boxes.h"

namespace model {

struct WindowStart {
  std::vector<std::pair<Box, std::string>> Texts;
  int ClientWidth = 0, ClientHeight = 0;  // 0: as laid out
  bool Draw = false;
  bool Grid = false;  // the grid shown from the start
};

}  // namespace model
