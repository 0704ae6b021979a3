#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <unistd.h>

#include "platform/Module.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

}  // namespace

std::string ProgramFile() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string FolderOfCode(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || !map) return ".";
  if (map->l_name && map->l_name[0] != '\0') return FolderOf(map->l_name);
  // The program itself, which the loader names as it was started: its
  // file from the kernel.
  const std::string program = ProgramFile();
  return program.empty() ? "." : FolderOf(program);
}

void* LoadModuleEntry(const std::vector<std::string>& places, const char* entryName, std::string& error) {
  for (const std::string& place : places) {
    if (access(place.c_str(), R_OK) != 0) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      error = "cannot load " + place + ": " + (why ? why : "unknown error");
      return nullptr;
    }
    void* entry = dlsym(module, entryName);
    if (!entry) error = "no entry in " + place;
    return entry;
  }
  error = places.empty() ? std::string("cannot find the module") : "cannot find " + places.back();
  return nullptr;
}

}  // namespace platform
