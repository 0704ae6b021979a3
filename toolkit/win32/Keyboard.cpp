// The keys of a form's window on Windows before they reach a control: the
// commands' shortcuts, Escape during a drag, the dialog keys.
#include "toolkit/TForm.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {

bool PreTranslateFormMessage(MSG& message) {
  TForm* form = message.hwnd ? FormOf(message.hwnd) : nullptr;
  if (!form) return false;
  TForm::Native& native = NativeOf(*form);
  const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  if (keyDown && message.wParam == VK_ESCAPE && native.Dragging) {
    native.EndDrag(*form, true);
    return true;
  }
  if (keyDown && RunShortcut(*form, message)) return true;
  // Enter on a button clicks it, as Space does; in an edit box it runs
  // no command.
  if (keyDown && message.wParam == VK_RETURN) {
    if (auto* button = dynamic_cast<TButton*>(ControlOf(*form, GetFocus()))) {
      button->Click();
      return true;
    }
  }
  return IsDialogMessageW(native.Window, &message) != 0;
}

}  // namespace toolkit
