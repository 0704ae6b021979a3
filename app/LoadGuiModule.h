// The program's side of the window module: finding and loading it.
#pragma once

#include <string>

#include "app/GuiModule.h"

// Loads the module from where it is installed beside the program; nullptr
// with `error` set when it cannot be loaded.
const GuiModule* LoadGuiModule(std::string& error);
