// On Windows the window face is built into the program (one static .exe):
// its module's entry is called directly.
#include "app/LoadGuiModule.h"

const GuiModule* LoadGuiModule(std::string& /*error*/) { return grafici_gui_module(); }
