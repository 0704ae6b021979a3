// The application object on Windows: the message loop of the program's
// one thread, and a message-only window of its own that takes the queued
// handlers, the queued quit, and the system's broadcast of a change of its
// settings as the forms pass it on (broadcasts reach top-level windows
// only, and a top-level window of its own costs a start some milliseconds).
#include <cstdio>
#include <cwchar>

#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/Sound.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {

TApplication* Application = nullptr;

HWND ApplicationWindow = nullptr;

std::string LowerCase(const std::string& text) {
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
        Dispatch(*handler);
        return 0;
      }
      case kQuit: PostQuitMessage(0); return 0;
      case WM_SETTINGCHANGE:
        // The regional settings (the decimal separator among them).
        if (Application && lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
          Application->ReadSettings();
        return 0;
      default: return DefWindowProcW(window, message, wParam, lParam);
    }
  }
};

TApplication::TApplication(int& /*argc*/, char** /*argv*/, const NoWindowLine& /*noWindow*/,
                           const std::string& /*desktopEntry*/)
    : native_(std::make_unique<Native>()) {
  rt::InitNumericEnvironment();  // Windows starts a program's x87 unit at 53 bits
  // The standard controls now; the tooltip's class when one is first shown.
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.lpfnWndProc = Native::Procedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = L"GraficiApplication";
  RegisterClassExW(&kind);
  native_->Window =
      CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance, nullptr);
  std::wstring program(32768, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  title_ = ApplicationTitle(Utf8(program));
  ApplicationWindow = native_->Window;
  ReadSettings();
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  if (native_->Window) DestroyWindow(native_->Window);
  ApplicationWindow = nullptr;
  if (Application == this) Application = nullptr;
}

int TApplication::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (PreTranslateFormMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DestroyForms();
  if (SoundOutputHeld()) EndHeldSoundOutput();
  return 0;
}

// The request is queued: the loop ends when it reaches it, with exit code 0.
void TApplication::Terminate() { PostMessageW(native_->Window, kQuit, 0, 0); }

void TApplication::Queue(std::function<void()> handler) {
  auto queued = std::make_unique<std::function<void()>>(std::move(handler));
  if (PostMessageW(native_->Window, kRunQueued, 0, reinterpret_cast<LPARAM>(queued.get()))) queued.release();
}

void TApplication::ReadSettings() { decimalSeparator_ = rt::SystemDecimalSeparator(); }

}  // namespace toolkit
