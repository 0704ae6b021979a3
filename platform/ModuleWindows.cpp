#include <windows.h>

#include "platform/Module.h"
#include "runtime/WideText.h"

namespace platform {

std::string ProgramFile() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return rt::Utf8Text(path);
}

std::string FolderOfCode(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module))
    return ".";
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return ".";
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? "." : rt::Utf8Text(path.substr(0, slash));
}

void* LoadModuleEntry(const std::vector<std::string>& places, const char* entryName, std::string& error) {
  for (const std::string& place : places) {
    const std::wstring wide = rt::WideText(place);
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    const HMODULE module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
      error = "cannot load " + place + ": error " + std::to_string(GetLastError());
      return nullptr;
    }
    void* entry = reinterpret_cast<void*>(GetProcAddress(module, entryName));
    if (!entry) error = "no entry in " + place;
    return entry;
  }
  error = places.empty() ? std::string("cannot find the module") : "cannot find " + places.back();
  return nullptr;
}

}  // namespace platform
