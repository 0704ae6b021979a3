// The failure box, the save dialog and its question on Windows: the
// system's own message box and common dialog.

#include "toolkit/Export.h"
#include "toolkit/Side.h"
#include "toolkit/logic/FailureText.h"
#include "toolkit/win32/LateLibraries.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

// The window a box belongs to: the active one of the program's, whose
// windows the box disables while it is up.
HWND Owner() { return GetActiveWindow(); }

// A box of the system's; afterwards the focus returns to the control that
// had it.
int Box(const std::string& caption, const std::string& text, UINT kind) {
  HWND focus = GetFocus();
  const int answer = MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), kind | MB_TASKMODAL);
  if (focus && IsWindow(focus)) SetFocus(focus);
  return answer;
}

// What Ctrl+C copies while the failure box is up.
const std::string* copied = nullptr;

// The keys of the box's own loop, before the box takes them: Ctrl+C or
// Ctrl+Insert copies the report's text.
LRESULT CALLBACK FailureBoxKeys(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && copied && message->message == WM_KEYDOWN &&
      (message->wParam == 'C' || message->wParam == VK_INSERT) && (GetKeyState(VK_CONTROL) & 0x8000)) {
    try {
      CopyText(*copied);
    } catch (...) {
      MessageBeep(MB_ICONWARNING);  // the clipboard is someone else's for now
    }
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Shown as plain text (the box knows no markup); Ctrl+C in it copies the
// message, as the other side's box does.
void ShowFailureBox(const FailureReport& report) {
  copied = &report.Text;
  HHOOK keys = SetWindowsHookExW(WH_MSGFILTER, FailureBoxKeys, nullptr, GetCurrentThreadId());
  Box(report.Caption, DisplayedFailureText(report), MB_OK | MB_ICONSTOP);
  if (keys) UnhookWindowsHookEx(keys);
  copied = nullptr;
}

std::optional<FileChoice> ShowSaveDialog(const SaveRequest& request) {
  // "Immagine PNG (*.png)" is shown as it stands and filters by "*.png".
  std::wstring filters;
  for (const std::string& filter : request.Filters) {
    const std::size_t open = filter.rfind('('), close = filter.rfind(')');
    const std::string pattern =
        open != std::string::npos && close > open ? filter.substr(open + 1, close - open - 1) : std::string("*.*");
    filters += Wide(filter) + L'\0' + Wide(pattern) + L'\0';
  }
  filters += L'\0';
  std::wstring name(32768, L'\0');  // long paths too
  const std::wstring suggested = Wide(request.SuggestedName);
  suggested.copy(name.data(), name.size() - 1);
  const std::wstring title = Wide(request.Caption);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Owner();
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 OFN_ENABLESIZING | OFN_DONTADDTORECENT;
  HWND focus = GetFocus();
  const BOOL chosen = late::GetSaveFileNameW(&dialog);
  if (focus && IsWindow(focus)) SetFocus(focus);
  if (!chosen) return std::nullopt;
  name.resize(name.find(L'\0'));
  if (name.empty()) return std::nullopt;
  return FileChoice{Utf8(name), static_cast<int>(dialog.nFilterIndex > 0 ? dialog.nFilterIndex - 1 : 0)};
}

bool AskReplaceBox(const std::string& caption, const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return Box(caption, name + " esiste già.\nVuoi sostituirlo?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

}  // namespace toolkit
