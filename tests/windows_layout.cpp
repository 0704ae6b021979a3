// What another program finds of grafici's window, as Windows holds it:
// its client size and resolution, and each control shown with its class,
// text and place on the client area (device pixels).
//   windows_layout.exe    (prints "client W H DPI", "bars H V" (1 for a bar
//                          shown), then a line a control)
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK PrintControl(HWND control, LPARAM form) {
  if (!IsWindowVisible(control)) return TRUE;
  wchar_t kind[64]{}, text[256]{};
  GetClassNameW(control, kind, 64);
  GetWindowTextW(control, text, 256);
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(form), reinterpret_cast<POINT*>(&place), 2);
  std::wprintf(L"control %ls %ld %ld %ld %ld %ls\n", kind, place.left, place.top, place.right, place.bottom, text);
  return TRUE;
}

UINT DpiOf(HWND window) {
  using ForWindow = UINT WINAPI(HWND);
  auto* forWindow = reinterpret_cast<ForWindow*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return forWindow ? forWindow(window) : 0;
}

}  // namespace

int wmain() {
  // Aware of the screen's resolution, as the program is: told device
  // pixels, not the 96 a inch of a program that is not (wine 10 scales
  // what such a program is told).
  SetProcessDPIAware();
  HWND form = FindWindowW(L"GraficiForm", nullptr);
  if (!form) {
    std::fputs("no grafici window\n", stderr);
    return 1;
  }
  RECT client{};
  GetClientRect(form, &client);
  const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
  std::wprintf(L"client %ld %ld %u\n", client.right, client.bottom, DpiOf(form));
  std::wprintf(L"bars %d %d\n", (style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0);
  EnumChildWindows(form, PrintControl, reinterpret_cast<LPARAM>(form));
  return 0;
}
