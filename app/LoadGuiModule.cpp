#include "app/LoadGuiModule.h"

#include "platform/Module.h"

const GuiModule* LoadGuiModule(std::string& error) {
  const std::string folder = platform::FolderOfCode(reinterpret_cast<const void*>(&LoadGuiModule));
  // Installed: <prefix>/<bindir>/grafici and <prefix>/<libdir>/grafici/;
  // in the build tree the module lies beside the program.
  using Entry = const GuiModule* (*)();
  const auto entry = reinterpret_cast<Entry>(platform::LoadModuleEntry(
      {folder + "/" GRAFICI_MODULE_FROM_BINDIR "/" GRAFICI_MODULE_NAME, folder + "/" GRAFICI_MODULE_NAME},
      "grafici_gui_module", error));
  return entry ? entry() : nullptr;
}
