/*
 * Loads the media module on the first call of Media and keeps the pointer that its entry returned,
 * which later calls reuse. A folder given to SetMediaFolder counts only when it is set before that
 * first load; nothing here loads the module again or unloads it.
 */
#include "toolkit/qt/Media.h"

#include <cctype>
#include <utility>

#include "platform/Module.h"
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

const MediaModule* Load() {
  // Beside the window module, whose code this is, unless told otherwise.
  const std::string folder = Folder().empty() ? platform::FolderOfCode(reinterpret_cast<const void*>(&Load)) : Folder();
  std::string error;
  using Entry = const MediaModule* (*)();
  const auto entry =
      reinterpret_cast<Entry>(platform::LoadModuleEntry({folder + "/" + kModuleName}, "grafici_media_module", error));
  if (!entry) {
    error[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(error[0])));
    throw rt::Failure(error);
  }
  return entry();
}

}  // namespace

const MediaModule& Media() {
  // A failed load throws before the assignment, so the pointer stays null and the next call tries
  // again.
  if (!Loaded()) Loaded() = Load();
  return *Loaded();
}

bool MediaLoaded() { return Loaded() != nullptr; }

void SetMediaFolder(std::string folder) { Folder() = std::move(folder); }

}  // namespace toolkit
