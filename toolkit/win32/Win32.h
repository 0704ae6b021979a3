// What the toolkit's Windows side shares: texts and colours as Windows'
// calls take them, handles that free themselves, and the windows behind
// a form and its controls. For the toolkit's own Windows sources only:
// the public headers show none of it.
#pragma once

#include <windows.h>
// Windows' other headers build on windows.h.
#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <windowsx.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas/Recording.h"
#include "runtime/WideText.h"
#include "toolkit/TButton.h"
#include "toolkit/TControl.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TWinControl.h"
#include "toolkit/logic/Graphics.h"
#include "toolkit/logic/RetainedDrawing.h"

namespace toolkit {

inline std::wstring Wide(std::string_view utf8) { return rt::WideText(utf8); }
inline std::string Utf8(std::wstring_view wide) { return rt::Utf8Text(wide); }

inline COLORREF ColorRefOf(TColor color) { return RGB(color.r, color.g, color.b); }

// A GDI object (pen, brush, font, bitmap) deleted when it goes.
template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  GdiObject(GdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  GdiObject& operator=(GdiObject&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  Handle Get() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};

// A bitmap of 32 bits a pixel (0xRRGGBB), rows from the top, whose pixels
// `pixels` is set to; none where there is no memory for it.
GdiObject<HBITMAP> MakeBitmap(HDC dc, int width, int height, std::uint32_t*& pixels);

// Throws why Windows could not make `what` ("the window"), in words.
[[noreturn]] void CannotMake(const std::string& what);

// `font` as Windows makes it at the form's text height (see Scaling.h).
GdiObject<HFONT> MakeFont(const TFont& font, int textHeight);

// The application's own window: a message-only one, to which the forms pass
// on the system's broadcasts.
extern HWND ApplicationWindow;

// Messages of the toolkit's own.
inline constexpr UINT kRunQueued = WM_APP + 1;  // lParam: a std::function<void()>* to run and delete
inline constexpr UINT kQuit = WM_APP + 2;       // the queued quit request

// The first of the identifiers of a form's controls and commands; below
// it lie the dialog identifiers (IDOK, IDCANCEL, ...) that Windows sends
// of its own.
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstCommandId = 1000;

// A command's shortcut as keys: a virtual key (or two that type the same
// character) and the modifiers held with it.
struct ShortcutKeys {
  UINT Key = 0, OtherKey = 0;
  bool Ctrl = false, Shift = false, Alt = false;
  bool AnyShift = false;  // a character that some keyboards type with Shift ("+")
};

// A form's window and what it keeps to paint its client area again.
struct TForm::Native {
  TForm* Form = nullptr;
  HWND Window = nullptr;
  HWND ToolTip = nullptr;        // owned by the window
  int ScrollX = 0, ScrollY = 0;  // where the client origin lies in the content
  bool LayingOut = false;        // the scroll bars are being set
  HWND Focus = nullptr;          // the control that has the focus, kept while the window is not active
  bool Dragging = false;         // the left button is held for the pointer
  std::vector<std::pair<ShortcutKeys, int>> Shortcuts;            // by command
  mutable std::vector<std::pair<TFont, GdiObject<HFONT>>> Fonts;  // made once a font

  Native() = default;
  ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // The window procedure's part: the form's messages.
  LRESULT Handle(TForm& form, UINT message, WPARAM wParam, LPARAM lParam);
  // The scroll bars and the content's size for the controls shown and the
  // window's size.
  void LayOut(TForm& form);
  // Scrolls the content so that (x, y) lies at the client origin.
  void ScrollTo(int x, int y);
  // Where a scroll bar's request moves its position (a line being `by`
  // pixels), held to the bar's range.
  int ScrolledTo(int bar, int request, int by) const;
  void Paint(TForm& form);
  // Paints `dirty` of the client area onto `target` (client coordinates).
  void PaintClient(TForm& form, HDC target, const RECT& dirty);
  void PaintButton(const TButton& button, const DRAWITEMSTRUCT& item);
  // `text` in a tooltip beside the client point (x, y); an empty one hides it.
  void ShowToolTip(int x, int y, const std::string& text);
  // The drag is over; `cancelled` tells the pointer so.
  void EndDrag(TForm& form, bool cancelled);
};

// The form's side, as its window holds it.
TForm::Native& NativeOf(const TForm& form);

// Runs the command whose shortcut a key message is; true when one is.
bool RunShortcut(TForm& form, const MSG& message);

// The window of a control that has one, and the brush of its background.
struct TWinControl::Native {
  HWND Window = nullptr;
  GdiObject<HBRUSH> Background;
  mutable bool Quiet = false;  // the program is setting its text: no change event
  // What screen readers are told (Accessible.h), and the object that tells
  // it once one has asked.
  std::wstring AccessibleName, AccessibleDescription;
  mutable IAccessible* Accessible = nullptr;
  WNDPROC SystemProcedure = nullptr;  // the system's window procedure of the control's class
};

// What a control paints on the client area with: a device context in
// content coordinates.
struct TControl::ClientPainter {
  HDC Dc;
};

// The form a window belongs to, and the one of the form's controls whose
// window `window` is.
TForm* FormOf(HWND window);
TWinControl* ControlOf(const TForm& form, HWND window);

// The font selected into `dc`, condensed so that `caption` is no wider
// than `width` in it; none where it fits as it is.
GdiObject<HFONT> FittedFont(HDC dc, const std::wstring& caption, int width);

// The font the form made of `font`, made on first use.
HFONT FontOf(const TForm& form, const TFont& font);

// The form's window, and the window of a control.
inline HWND WindowOf(const TForm& form) { return form.NativeSide().Window; }
inline HWND WindowOf(const TWinControl& control) { return control.NativeSide().Window; }

// Before a message is dispatched: the form's own keys (its commands'
// shortcuts, the dialog keys, Escape during a drag). True when taken.
bool PreTranslateFormMessage(MSG& message);

}  // namespace toolkit
