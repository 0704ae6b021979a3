// The failure box, the save dialog and its question, the text box on
// Windows: the system's own message box and common dialog, and a dialog
// made in memory. Each is modal: it is answered before it returns.

#include <string>
#include <vector>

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

// The text box's template, made in memory: the prompt, the line, OK and
// Annulla, in the system's dialog font (dialog units: the system scales
// them with the font and the screen).
class TextBoxTemplate {
 public:
  TextBoxTemplate(const std::wstring& caption, const std::wstring& prompt) {
    constexpr short kWidth = 220, kHeight = 62;
    Align();
    Word(LOWORD(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    Word(HIWORD(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    Dword(0);  // extended style
    Word(4);   // items
    Word(0), Word(0), Word(kWidth), Word(kHeight);
    Word(0), Word(0);  // no menu, the dialog class
    Text(caption);
    Word(9);  // points
    Text(L"MS Shell Dlg");
    Item(WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, kWidth - 14, 10, -1, 0x0082, prompt);
    Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 20, kWidth - 14, 12, kLine, 0x0081, L"");
    Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kWidth - 115, kHeight - 21, 50, 14, IDOK, 0x0080,
         L"OK");
    Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kWidth - 57, kHeight - 21, 50, 14, IDCANCEL, 0x0080,
         L"Annulla");
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  static constexpr int kLine = 100;

 private:
  void Word(unsigned value) { words_.push_back(static_cast<WORD>(value)); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const std::wstring& text) {
    for (const wchar_t c : text) Word(c);
    Word(0);
  }
  void Align() {
    while (words_.size() % 2) Word(0);  // (each item on a DWORD)
  }
  void Item(DWORD style, short x, short y, short cx, short cy, int id, WORD kind, const std::wstring& text) {
    Align();
    Dword(style);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(static_cast<WORD>(id));
    Word(0xFFFF), Word(kind);
    Text(text);
    Word(0);  // no creation data
  }
  std::vector<WORD> words_;
};

struct TextBoxState {
  std::wstring text;
};

INT_PTR CALLBACK TextBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<const TextBoxState*>(lParam);
      HWND line = GetDlgItem(box, TextBoxTemplate::kLine);
      SetWindowTextW(line, state->text.c_str());
      SendMessageW(line, EM_SETSEL, 0, -1);
      SetFocus(line);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<TextBoxState*>(GetWindowLongPtrW(box, DWLP_USER));
        HWND line = GetDlgItem(box, TextBoxTemplate::kLine);
        state->text.assign(static_cast<std::size_t>(GetWindowTextLengthW(line)) + 1, L'\0');
        state->text.resize(
            static_cast<std::size_t>(GetWindowTextW(line, state->text.data(), static_cast<int>(state->text.size()))));
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void ShowTextBox(const TextRequest& request, const TextAnswer& answer) {
  const TextBoxTemplate layout(Wide(request.Caption), Wide(request.Prompt));
  TextBoxState state{Wide(request.Text)};
  HWND focus = GetFocus();
  const INT_PTR closed = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), Owner(), TextBoxProcedure,
                                                 reinterpret_cast<LPARAM>(&state));
  if (focus && IsWindow(focus)) SetFocus(focus);
  answer(closed == IDOK ? std::optional<std::string>(Utf8(state.text)) : std::nullopt);
}

// Shown as plain text (the box knows no markup); Ctrl+C in it copies the
// message, as the other side's box does.
void ShowFailureBox(const FailureReport& report, const std::function<void()>& closed) {
  copied = &report.Text;
  HHOOK keys = SetWindowsHookExW(WH_MSGFILTER, FailureBoxKeys, nullptr, GetCurrentThreadId());
  Box(report.Caption, DisplayedFailureText(report), MB_OK | MB_ICONSTOP);
  if (keys) UnhookWindowsHookEx(keys);
  copied = nullptr;
  closed();
}

namespace {

std::optional<FileChoice> AskSaveFileName(const SaveRequest& request) {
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

}  // namespace

void ShowSaveDialog(const SaveRequest& request, const std::function<void(std::optional<FileChoice>)>& answer) {
  answer(AskSaveFileName(request));
}

void ShowReplaceBox(const std::string& caption, const std::string& path, const std::function<void(bool)>& answer) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  answer(Box(caption, name + " esiste già.\nVuoi sostituirlo?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES);
}

}  // namespace toolkit
