// What a screen reader is told of the program's controls, asked as one
// asks: through the system's accessibility API (oleacc), control by
// control of the window of class GraficiForm. One line each, UTF-8:
//   name|description|role
#include <windows.h>
// These build on windows.h.
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  if (!text) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

BOOL CALLBACK Describe(HWND control, LPARAM) {
  wchar_t kind[64] = {};
  RealGetWindowClassW(control, kind, 64);
  IAccessible* accessible = nullptr;
  if (FAILED(
          AccessibleObjectFromWindow(control, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&accessible))) ||
      !accessible) {
    const std::string line = Utf8(kind) + "|||\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return TRUE;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr, description = nullptr;
  VARIANT role;
  VariantInit(&role);
  accessible->get_accName(self, &name);
  accessible->get_accDescription(self, &description);
  accessible->get_accRole(self, &role);
  const std::string line =
      Utf8(name) + "|" + Utf8(description) + "|" + std::to_string(role.vt == VT_I4 ? role.lVal : -1) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  SysFreeString(name);
  SysFreeString(description);
  accessible->Release();
  return TRUE;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND form = FindWindowW(L"GraficiForm", nullptr);
  if (!form) return 1;
  EnumChildWindows(form, Describe, 0);
  CoUninitialize();
  return 0;
}
