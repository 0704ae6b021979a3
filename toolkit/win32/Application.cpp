// The application object on Windows: the message loop of the program's
// one thread, and a message-only window of its own that takes the queued
// handlers, the queued quit, and the system's broadcast of a change of its
// settings as the forms pass it on (broadcasts reach top-level windows
// only, and a top-level window of its own costs a start some milliseconds).
#include <cwchar>

#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {

HWND ApplicationWindow = nullptr;

std::string ApplicationSide::LowerCase(const std::string& text) {
  std::wstring wide = Wide(text);
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return Utf8(wide);
}

struct TApplication::Native {
  HWND Window = nullptr;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case kRunQueued: {
        std::unique_ptr<std::function<void()>> handler(reinterpret_cast<std::function<void()>*>(lParam));
        (*handler)();
        return 0;
      }
      case kQuit: PostQuitMessage(0); return 0;
      case WM_SETTINGCHANGE:
        // The regional settings (the decimal separator among them).
        if (Application && lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
          Application->SettingsChanged();
        return 0;
      default: return DefWindowProcW(window, message, wParam, lParam);
    }
  }
};
template struct SidePartEnd<TApplication::Native>;
template SidePart<TApplication::Native> NewSidePart<TApplication::Native>();

void ApplicationSide::Open(TApplication& app, int& /*argc*/, char** /*argv*/, const NoWindowLine& /*noWindow*/,
                           const std::string& /*desktopEntry*/) {
  // The standard controls now; the tooltip's class when one is first shown.
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.lpfnWndProc = TApplication::Native::Procedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = L"GraficiApplication";
  RegisterClassExW(&kind);
  app.native_->Window =
      CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance, nullptr);
  ApplicationWindow = app.native_->Window;
}

void ApplicationSide::Close(TApplication& app) {
  if (app.native_->Window) DestroyWindow(app.native_->Window);
  ApplicationWindow = nullptr;
}

void ApplicationSide::RunLoop(TApplication&) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (PreTranslateFormMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void ApplicationSide::Quit(TApplication& app) { PostMessageW(app.native_->Window, kQuit, 0, 0); }

void ApplicationSide::Post(TApplication& app, std::function<void()> handler) {
  auto queued = std::make_unique<std::function<void()>>(std::move(handler));
  if (PostMessageW(app.native_->Window, kRunQueued, 0, reinterpret_cast<LPARAM>(queued.get()))) queued.release();
}

}  // namespace toolkit
