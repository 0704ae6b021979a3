// The keys of a form's window on Windows before they reach a control: the
// keys the form captures, the commands' shortcuts, Escape during a drag,
// the dialog keys.
#include <functional>
#include <optional>

#include "toolkit/Failure.h"
#include "toolkit/TForm.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

// A key the form may capture (TForm::TKey).
std::optional<TForm::TKey> CapturedKey(WPARAM key) {
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0,
             alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  if (key == VK_TAB && !ctrl && !alt) return TForm::TKey::Leave;
  if (ctrl && !shift && !alt) return key == 'C' ? std::optional(TForm::TKey::Copy) : std::nullopt;
  if (ctrl || alt) return std::nullopt;
  // (+ where the keyboard has it, with Shift or without; the keypad's)
  const SHORT plus = VkKeyScanW(L'+');
  if (key == VK_ADD || (plus != -1 && key == LOBYTE(plus) && shift == ((HIBYTE(plus) & 1) != 0)))
    return TForm::TKey::Plus;
  if (shift) {
    switch (key) {
      case VK_LEFT: return TForm::TKey::ShiftLeft;
      case VK_RIGHT: return TForm::TKey::ShiftRight;
      case 'Z': return TForm::TKey::ShiftZ;
      default: return std::nullopt;
    }
  }
  switch (key) {
    case VK_LEFT: return TForm::TKey::Left;
    case VK_RIGHT: return TForm::TKey::Right;
    case VK_UP: return TForm::TKey::Up;
    case VK_DOWN: return TForm::TKey::Down;
    case VK_PRIOR: return TForm::TKey::PageUp;
    case VK_NEXT: return TForm::TKey::PageDown;
    case VK_HOME: return TForm::TKey::Home;
    case VK_END: return TForm::TKey::End;
    case VK_ESCAPE: return TForm::TKey::Escape;
    case 'X': return TForm::TKey::X;
    case 'Z': return TForm::TKey::Z;
    case 'V': return TForm::TKey::V;
    case 'L': return TForm::TKey::L;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return TForm::TKey::Minus;
    default: return std::nullopt;
  }
}

}  // namespace

bool PreTranslateFormMessage(MSG& message) {
  TForm* form = message.hwnd ? FormOf(message.hwnd) : nullptr;
  if (!form) return false;
  TForm::Native& native = NativeOf(*form);
  const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  if (keyDown && message.wParam == VK_ESCAPE && native.Dragging) {
    native.EndDrag(*form, true);
    return true;
  }
  if (message.message == WM_KEYDOWN && form->KeyCapture())
    if (const std::optional<TForm::TKey> key = CapturedKey(message.wParam); key && form->KeyPressed(*key)) return true;
  // A button pressed on one of the form's controls: the user turns to it.
  const bool pressed =
      message.message == WM_LBUTTONDOWN || message.message == WM_MBUTTONDOWN || message.message == WM_RBUTTONDOWN;
  if (pressed && message.hwnd != native.Window && form->KeyCapture()) form->TurnedToControl();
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
      form->OpenContextMenuFromKeyboard();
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
