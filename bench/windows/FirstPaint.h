// Ends the process right after the first paint of a window of the given
// class has been handled: what a start-up benchmark measures is process
// start to that milestone, without the teardown of a normal exit. Watches
// the thread's window procedures, so the program needs no change for it.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace first_paint {

inline const wchar_t* watched = nullptr;

inline LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_PAINT) {
    wchar_t name[64] = {};
    if (GetClassNameW(message->hwnd, name, 64) && std::wcscmp(name, watched) == 0) {
      GdiFlush();
      std::_Exit(0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// From here on, the first paint of a window of class `windowClass` ends
// the process.
inline void EndAfterFirstPaint(const wchar_t* windowClass) {
  watched = windowClass;
  SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
}

}  // namespace first_paint
