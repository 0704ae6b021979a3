// The tests' hook on the Windows side: the client area painted by the
// form's own painter into a bitmap, the controls' windows printed over it,
// and input sent to the windows as the message loop delivers it.
#include "toolkit/Probe.h"

#include <algorithm>
#include <map>

#include "toolkit/Side.h"
#include "toolkit/TApplication.h"
#include "toolkit/TButton.h"
#include "toolkit/win32/Win32.h"

namespace toolkit::probe {
namespace {

// A bitmap of 32 bits a pixel with a device context that paints into it.
class Bitmap {
 public:
  Bitmap(int width, int height) : width_(width), height_(height) {
    // The screen's device context is only the model for the memory one, so it is released at once.
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    bitmap_ = MakeBitmap(dc_, width, height, pixels_);
    old_ = SelectObject(dc_, bitmap_.Get());
  }
  // The old bitmap goes back in before the context is deleted, because GDI does not delete a
  // bitmap that is still selected. bitmap_ frees its handle after this body has run.
  ~Bitmap() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  HDC Dc() const { return dc_; }
  Image Pixels() const {
    // GDI may batch its drawing. The flush finishes it before the pixels are read straight from
    // memory.
    GdiFlush();
    Image image;
    image.Width = width_;
    image.Height = height_;
    if (pixels_) image.Pixels.assign(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_);
    // GDI gives the top byte of a 32-bit pixel no meaning, so it is cleared and equal colours
    // compare equal as 0xRRGGBB.
    for (std::uint32_t& pixel : image.Pixels) pixel &= 0xFFFFFF;
    return image;
  }

 private:
  int width_, height_;
  HDC dc_;
  GdiObject<HBITMAP> bitmap_;
  std::uint32_t* pixels_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// A control's window printed onto `dc` at the client point (x, y).
void PrintControl(HWND window, HDC dc, int x, int y) {
  POINT origin{};
  // A control prints itself from its own (0, 0). Moving the viewport origin puts that corner at
  // (x, y), and the old origin is restored for the next control.
  SetViewportOrgEx(dc, x, y, &origin);
  SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

TColor ColorOf(COLORREF c) {
  return {static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
          static_cast<std::uint8_t>(GetBValue(c))};
}

// Tab and BackTab are one key to Windows; PressKey tells them apart by adding Shift. A key not
// listed gives 0.
UINT VirtualKey(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::BackTab: return VK_TAB;
    case Key::Return: return VK_RETURN;
    case Key::Space: return VK_SPACE;
    case Key::Escape: return VK_ESCAPE;
    // (the keypad's: + on the main keyboard wants Shift on some layouts)
    case Key::Plus: return VK_ADD;
    case Key::Minus: return VK_SUBTRACT;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::F10: return VK_F10;
    case Key::Menu: return VK_APPS;
    case Key::C: return 'C';
    case Key::L: return 'L';
    case Key::M: return 'M';
    case Key::V: return 'V';
    case Key::X: return 'X';
    case Key::Z: return 'Z';
  }
  return 0;
}

// The modifiers as the thread's keyboard state holds them while a key or
// the pointer is delivered, and as they were afterwards.
class HeldModifiers {
 public:
  explicit HeldModifiers(unsigned modifiers) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    // The high bit, 0x80, marks a key as down. The general and the left-hand key are set together,
    // so that code asking for either gets the same answer; the other keys keep their saved state.
    const auto hold = [&state](int key, bool held) { state[key] = held ? 0x80 : 0; };
    hold(VK_SHIFT, modifiers & kShift);
    hold(VK_LSHIFT, modifiers & kShift);
    hold(VK_CONTROL, modifiers & kCtrl);
    hold(VK_LCONTROL, modifiers & kCtrl);
    hold(VK_MENU, modifiers & kAlt);
    hold(VK_LMENU, modifiers & kAlt);
    SetKeyboardState(state);
  }
  // Restoring the state at the end of the scope keeps simulated modifiers out of whatever is
  // delivered next.
  ~HeldModifiers() { SetKeyboardState(saved_); }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  BYTE saved_[256]{};
};

// A message as the application's loop takes it: the form's keys first.
void Deliver(MSG message) {
  // A message the form takes is neither translated nor dispatched, so a shortcut makes no
  // character and does not reach the control as well.
  if (PreTranslateFormMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Builds the wParam of a mouse message: the left button with Shift gives MK_LBUTTON | MK_SHIFT, 1
// | 4 = 5. Alt has no flag here and shows only in the keyboard state that HeldModifiers sets.
WPARAM ButtonsHeld(Button held, unsigned modifiers) {
  WPARAM flags = 0;
  if (held == Button::Left) flags |= MK_LBUTTON;
  if (held == Button::Middle) flags |= MK_MBUTTON;
  if (held == Button::Right) flags |= MK_RBUTTON;
  if (modifiers & kShift) flags |= MK_SHIFT;
  if (modifiers & kCtrl) flags |= MK_CONTROL;
  return flags;
}

}  // namespace

// The client area is painted first and the controls are printed over it, since painting into a
// bitmap does not bring in the child windows. Hidden controls and components without a window are
// passed over.
Image ClientImage(const TForm& form) {
  const int width = form.ClientWidth(), height = form.ClientHeight();
  Bitmap bitmap(width, height);
  TForm::Native& native = NativeOf(form);
  const RECT all{0, 0, width, height};
  native.PaintClient(*native.Form, bitmap.Dc(), all);
  for (const auto& component : form.Components()) {
    if (!component->Windowed() || !component->Visible()) continue;
    HWND window = WindowOf(static_cast<const TWinControl&>(*component));
    RECT placed{};
    GetWindowRect(window, &placed);
    // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points, its
    // corners, into the form's client area.
    MapWindowPoints(nullptr, WindowOf(form), reinterpret_cast<POINT*>(&placed), 2);
    PrintControl(window, bitmap.Dc(), placed.left, placed.top);
  }
  return bitmap.Pixels();
}

// The bitmap has the size of the whole window, frame included, because PrintControl prints the
// non-client part too.
Image ControlImage(const TWinControl& control) {
  HWND window = WindowOf(control);
  RECT placed{};
  GetWindowRect(window, &placed);
  Bitmap bitmap(placed.right - placed.left, placed.bottom - placed.top);
  PrintControl(window, bitmap.Dc(), 0, 0);
  return bitmap.Pixels();
}

ControlState StateOf(const TWinControl& control) {
  HWND window = WindowOf(control);
  HWND form = GetParent(window);
  ControlState state;
  RECT placed{};
  GetWindowRect(window, &placed);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&placed), 2);
  const TForm::Native& native = *reinterpret_cast<TForm::Native*>(GetWindowLongPtrW(form, GWLP_USERDATA));
  // Adding the scroll position turns client coordinates into content coordinates, so the bounds do
  // not depend on scrolling: a control seen at top 10 with ScrollY at 40 is reported at 50.
  state.Bounds = {placed.left + native.ScrollX, placed.top + native.ScrollY, placed.right - placed.left,
                  placed.bottom - placed.top};
  state.Shown = IsWindowVisible(window) != 0;
  // One character more than the length leaves room for the terminating null; the resize to the
  // count really copied then drops it.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  state.Text = Utf8(text);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  // A negative lfHeight asks for a character height and a positive one for a cell height; only the
  // size is reported, so -13 gives 13.
  state.FontPixels = std::abs(font.lfHeight);
  state.Bold = font.lfWeight >= FW_BOLD;
  // What the form tells the control to paint its text in, as the control
  // asks for it.
  Bitmap bitmap(1, 1);
  const UINT ask = dynamic_cast<const TEdit*>(&control) ? WM_CTLCOLOREDIT : WM_CTLCOLORBTN;
  // The form's answer is read from the device context, where its handler sets the colours; the
  // brush it returns is not used. The one-pixel bitmap is there only to supply that context.
  SendMessageW(form, ask, reinterpret_cast<WPARAM>(bitmap.Dc()), reinterpret_cast<LPARAM>(window));
  state.Background = ColorOf(GetBkColor(bitmap.Dc()));
  state.TextColor = ColorOf(GetTextColor(bitmap.Dc()));
  return state;
}

// Measures the caption in the label's font, or in the condensed one when FittedFont returns a font
// for the room between the label's edges.
int CaptionWidth(const TForm& form, const TLabel& label) {
  Bitmap bitmap(1, 1);
  HDC dc = bitmap.Dc();
  const std::wstring caption = Wide(label.Caption());
  HGDIOBJ old = SelectObject(dc, FontOf(form, label.Font()));
  const TBounds box = form.FontSized(label.Bounds());
  const TForm::Native& native = form.NativeSide();
  const GdiObject<HFONT> condensed = FittedFont(dc, caption, native.Device(box.Right()) - native.Device(box.Left));
  if (condensed.Get()) SelectObject(dc, condensed.Get());
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  // Both fonts must be out of the context before `condensed` is destroyed at the end of the
  // function.
  SelectObject(dc, old);
  return extent.cx;
}

void ProcessEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Peeking has removed the quit message, so it is posted again. Without the return, this loop
    // would take it straight back and never end.
    if (message.message == WM_QUIT) {  // for the loop that runs next
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Deliver(message);
  }
}

void Activate(TForm& form) {
  SetForegroundWindow(WindowOf(form));
  // Windows may refuse the foreground to a program that does not have it; this still makes the
  // form the active window of its own thread.
  SetActiveWindow(WindowOf(form));
  ProcessEvents();
}

// Width and height are those of the client area without scroll bars: bars that the form shows take
// their room out of it, as in TForm::Place.
void ResizeWindow(TForm& form, int width, int height) {
  HWND window = WindowOf(form);
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL),
                     FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ProcessEvents();
}

void ScrollTo(TForm& form, int x, int y) {
  // Native::ScrollTo does not limit the position; its other callers clamp it first. Pass x and y
  // within the scroll range.
  NativeOf(form).ScrollTo(x, y);
  ProcessEvents();
}

// Paints the form and its controls before it returns, without waiting for the message loop.
void Expose(TForm& form) {
  RedrawWindow(WindowOf(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void UseDecimalSeparator(const std::string& separator) {
  // A prefix (and a machine) has one user's settings for every program
  // that runs in it: the separator is given to this application alone, as
  // its reading of the settings after the system's broadcast would.
  if (Application) Application->decimalSeparator_ = separator;
}

void PasteOver(TEdit& edit, const std::string& text) {
  // The whole text is replaced. A single-line edit box reports this with EN_CHANGE, on which the
  // form runs OnChange unless the box is marked Quiet.
  SetWindowTextW(WindowOf(edit), Wide(TEdit::Kept(text)).c_str());
}

void PressKey(TForm& form, Key key, unsigned modifiers) {
  if (key == Key::BackTab) modifiers |= kShift;
  HWND focus = GetFocus();
  // The key goes to the focused window if that is the form or a direct child of it, otherwise to
  // the form itself.
  HWND target = focus && (focus == WindowOf(form) || GetParent(focus) == WindowOf(form)) ? focus : WindowOf(form);
  const HeldModifiers held(modifiers);
  const UINT vk = VirtualKey(key);
  // Windows delivers F10, and keys pressed with Alt, as system key messages.
  const bool system = (modifiers & kAlt) || key == Key::F10;
  // Bit 29 says that Alt is down; the low 1 is the repeat count. Alt+X goes down with 0x20000001
  // and up with 0xE0000001, where bits 30 and 31 say that it was down and is being released.
  const LPARAM alt = (modifiers & kAlt) ? LPARAM{1} << 29 : 0;
  Deliver(MSG{target, static_cast<UINT>(system ? WM_SYSKEYDOWN : WM_KEYDOWN), vk, 1 | alt, 0, {}});
  ProcessEvents();  // the characters TranslateMessage made of it
  Deliver(MSG{target, static_cast<UINT>(system ? WM_SYSKEYUP : WM_KEYUP), vk, 1 | alt | LPARAM{3} << 30, 0, {}});
  ProcessEvents();
}

// The message is sent straight to the form's window, whatever control lies at the point; x and y
// are client coordinates.
void Pointer(TForm& form, PointerAction action, int x, int y, Button button, unsigned modifiers) {
  const HeldModifiers held(modifiers);
  UINT message = WM_MOUSEMOVE;
  WPARAM flags = ButtonsHeld(button, modifiers);
  switch (action) {
    case PointerAction::Press:
      message = button == Button::Middle ? WM_MBUTTONDOWN : button == Button::Right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      break;
    case PointerAction::Move: break;
    case PointerAction::Release:
      message = button == Button::Middle ? WM_MBUTTONUP : button == Button::Right ? WM_RBUTTONUP : WM_LBUTTONUP;
      // A release message lists the buttons still down, so the one let go is left out.
      flags = ButtonsHeld(Button::None, modifiers);
      break;
  }
  // Each coordinate is packed into 16 bits and read back with its sign: -5 travels as 0xFFFB. A
  // drag can therefore be released outside the client area, which the form treats as cancelled.
  SendMessageW(WindowOf(form), message, flags, MAKELPARAM(x, y));
  ProcessEvents();
}

void Wheel(TForm& form, int x, int y, int delta) {
  POINT at{x, y};
  // Unlike the other mouse messages, the wheel's carries screen coordinates; the form maps them
  // back. A delta of 120 that OnWheel does not take scrolls the content up by 120 * 3 * 20 / 120 =
  // 60 pixels.
  ClientToScreen(WindowOf(form), &at);
  SendMessageW(WindowOf(form), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
  ProcessEvents();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  // The handle stays the clipboard's: it is not freed here, and the text is copied out before the
  // clipboard is closed. Without Unicode text the result is empty.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8(wide);
      GlobalUnlock(data);
    }
  CloseClipboard();
  return text;
}

std::vector<std::string> DismissFailureBoxes() {
  std::vector<HWND> boxes;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        wchar_t kind[16]{};
        GetClassNameW(window, kind, 16);
        // #32770 is the window class of the system's dialogs, message boxes among them.
        if (IsWindowVisible(window) && std::wstring_view(kind) == L"#32770")
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  std::vector<std::string> texts;
  for (HWND box : boxes) {
    wchar_t text[8192]{};
    GetDlgItemTextW(box, 0xFFFF, text, 8192);  // a message box's text
    texts.push_back(Utf8(text));
    // The click on OK is posted, so a box closes only when its own message loop takes it, after
    // this function has returned.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  return texts;
}

std::vector<MenuShown> DismissMenus() {
  std::vector<MenuShown> menus;
  HWND popup = nullptr;
  // #32768 is the class of popup menu windows. Each search starts after the last window found, so
  // `continue` moves on to the next.
  while ((popup = FindWindowExW(nullptr, popup, L"#32768", nullptr)) != nullptr) {
    if (!IsWindowVisible(popup)) continue;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    if (!menu) continue;
    MenuShown shown;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t caption[256]{};
      MENUITEMINFOW item{};
      item.cbSize = sizeof item;
      item.fMask = MIIM_FTYPE | MIIM_STRING;
      item.dwTypeData = caption;
      item.cch = 255;
      GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
      std::wstring text = (item.fType & MFT_SEPARATOR) ? L"-" : caption;
      // What follows the tab is the shortcut's text, and & marks the access key: "&Copy\tCtrl+C"
      // becomes "Copy". Without a tab, the whole caption is kept.
      text = text.substr(0, text.find(L'\t'));
      std::erase(text, L'&');
      shown.Entries.push_back(Utf8(text));
    }
    RECT place{};
    GetWindowRect(popup, &place);
    shown.Left = place.left;
    shown.Top = place.top;
    menus.push_back(std::move(shown));
  }
  // The menus are ended once, after all have been read, since ending the menu closes its open
  // submenus too.
  if (!menus.empty()) EndMenu();
  return menus;
}

std::pair<int, int> ScreenPoint(const TForm& form, int x, int y) { return FormSide::ScreenPoint(form, x, y); }

struct Repeating::Native {
  UINT_PTR Timer = 0;
  std::function<void()> Tick;
};

namespace {
// A timer's callback receives only the timer's id, so this map leads from it to the object. It
// does not own the entries; ~Repeating removes them.
std::map<UINT_PTR, Repeating::Native*>& Timers() {
  static std::map<UINT_PTR, Repeating::Native*> timers;
  return timers;
}
}  // namespace

Repeating::Repeating(int milliseconds, std::function<void()> tick) : native_(std::make_unique<Native>()) {
  native_->Tick = std::move(tick);
  // Without a window, Windows ignores the id passed and returns a new one. The callback runs when
  // messages are dispatched, also by the loop of a modal box or menu, and so not before the map
  // entry below is made.
  native_->Timer = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), [](HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer message already queued can outlive KillTimer; its id is then no longer in the map
    // and nothing runs.
    const auto found = Timers().find(timer);
    if (found != Timers().end()) found->second->Tick();
  });
  Timers()[native_->Timer] = native_.get();
}

Repeating::~Repeating() {
  KillTimer(nullptr, native_->Timer);
  Timers().erase(native_->Timer);
}

}  // namespace toolkit::probe
