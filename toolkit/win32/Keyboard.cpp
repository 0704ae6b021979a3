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
  // The menu key and Shift+F10 open the form's context menu at its anchor
  // (an edit box keeps them for its own menu), as the key is released.
  const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
  const bool menuKey =
      message.wParam == VK_APPS || (message.wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) && !held);
  const bool keyUp = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (menuKey && !dynamic_cast<TEdit*>(ControlOf(*form, GetFocus())) && form->Commands().KeyboardMenuPoint()) {
    if (keyDown) native.KeyboardMenuPending = true;
    if (keyUp && native.KeyboardMenuPending) {
      native.KeyboardMenuPending = false;
      native.OpenKeyboardMenu(*form);
    }
    if (keyDown || keyUp) return true;
  }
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
