// What a screen reader is told of the program's controls, asked as one
// asks: through the system's accessibility API (oleacc), control by
// control of the window of class GraficiForm. One line each, UTF-8:
//   name|description|role
// With "names", each edit box's previous sibling in z-order instead:
// class|text; with "image", the graphics of the client area:
// name|description|left top width height.
#include <windows.h>
// These build on windows.h.
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <string_view>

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
  if (std::wstring_view(kind) == L"Static") return TRUE;  // the boxes' names, below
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

// Where a screen reader finds an edit box's name when the box's own object
// has none: the static text just before it in z-order.
BOOL CALLBACK NameBefore(HWND control, LPARAM) {
  wchar_t kind[64] = {}, before[64] = {}, text[256] = {};
  RealGetWindowClassW(control, kind, 64);
  if (std::wstring_view(kind) != L"Edit") return TRUE;
  HWND previous = GetWindow(control, GW_HWNDPREV);
  if (previous) {
    RealGetWindowClassW(previous, before, 64);
    GetWindowTextW(previous, text, 256);
  }
  const std::string line = Utf8(before) + "|" + Utf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  return TRUE;
}

}  // namespace

// The graphics among the children of the window's client area:
// name|description|left top width height, or nothing where the system
// makes no object of the client area.
void Images(HWND form) {
  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(form, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&client))) ||
      !client)
    return;
  long count = 0;
  client->get_accChildCount(&count);
  for (long id = 1; id <= count; ++id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    VARIANT role;
    VariantInit(&role);
    if (FAILED(client->get_accRole(child, &role)) || role.vt != VT_I4 || role.lVal != ROLE_SYSTEM_GRAPHIC) continue;
    BSTR name = nullptr, description = nullptr;
    client->get_accName(child, &name);
    client->get_accDescription(child, &description);
    long left = 0, top = 0, width = 0, height = 0;
    client->accLocation(&left, &top, &width, &height, child);
    const std::string line = Utf8(name) + "|" + Utf8(description) + "|" + std::to_string(left) + " " +
                             std::to_string(top) + " " + std::to_string(width) + " " + std::to_string(height) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    SysFreeString(name);
    SysFreeString(description);
  }
  client->Release();
}

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND form = FindWindowW(L"GraficiForm", nullptr);
  if (!form) return 1;
  if (argc > 1 && std::string_view(argv[1]) == "image")
    Images(form);
  else
    EnumChildWindows(form, argc > 1 ? NameBefore : Describe, 0);
  CoUninitialize();
  return 0;
}
