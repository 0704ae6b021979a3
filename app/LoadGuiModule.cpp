#include "app/LoadGuiModule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

// The folder of the running program, from the kernel rather than from
// anything the environment could change.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

}  // namespace

const GuiModule* LoadGuiModule(std::string& error) {
  const std::string folder = ProgramFolder();
  // Installed: <prefix>/<bindir>/grafici and <prefix>/<libdir>/grafici/;
  // in the build tree the module lies beside the program.
  const std::string places[] = {folder + "/" GRAFICI_MODULE_FROM_BINDIR "/" GRAFICI_MODULE_NAME,
                                folder + "/" GRAFICI_MODULE_NAME};
  for (const std::string& place : places) {
    if (access(place.c_str(), R_OK) != 0) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      error = "cannot load " + place + ": " + (why ? why : "unknown error");
      return nullptr;
    }
    using Entry = const GuiModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "grafici_gui_module"));
    if (!entry) {
      error = "no entry in " + place;
      return nullptr;
    }
    return entry();
  }
  error = "cannot find " GRAFICI_MODULE_NAME " beside the program";
  return nullptr;
}
