#include "toolkit/qt/Media.h"

#include <dlfcn.h>

#include <utility>

#include "runtime/Failure.h"

namespace toolkit {
namespace {

constexpr const char* kModuleName = "grafici-media.so";

std::string& Folder() {
  static std::string folder;
  return folder;
}

const MediaModule*& Loaded() {
  static const MediaModule* module = nullptr;
  return module;
}

// The folder of the file this code was loaded from: the window module's,
// beside which the media module is installed.
std::string OwnFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return ".";
  const std::string file = info.dli_fname;
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

const MediaModule* Load() {
  const std::string path = (Folder().empty() ? OwnFolder() : Folder()) + "/" + kModuleName;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    throw rt::Failure("Cannot load " + path + ": " + (why ? why : "unknown error"));
  }
  using Entry = const MediaModule* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "grafici_media_module"));
  if (!entry) throw rt::Failure("No entry in " + path);
  return entry();
}

}  // namespace

const MediaModule& Media() {
  if (!Loaded()) Loaded() = Load();
  return *Loaded();
}

bool MediaLoaded() { return Loaded() != nullptr; }

void ThrowIfFailed(const MediaOutcome& outcome) {
  if (!outcome.Done) throw rt::Failure(outcome.Message, outcome.QuotedBegin, outcome.QuotedLength);
}

void SetMediaFolder(std::string folder) { Folder() = std::move(folder); }

}  // namespace toolkit
