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

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas/Recording.h"
#include "image/Raster.h"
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

// `font` as Windows makes it at the form's text height (see Scaling.h), on
// a screen of `ratio` device pixels a layout pixel.
GdiObject<HFONT> MakeFont(const TFont& font, int textHeight, double ratio = 1);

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

// What the system gives for the screen a window is on, where it is new
// enough to have per-monitor resolutions (Windows 10 on), else the
// system's one resolution.
int DpiOfWindow(HWND window);
int DpiOfSystem();
int SystemMetricForDpi(int index, int dpi);
BOOL AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, int dpi);

// A form's window and what it keeps to paint its client area again.
//
// The layout is in the design's pixels (96 a inch); the window shows it
// at its screen's resolution, `Ratio` device pixels a layout pixel: every
// control's place, size and font, the outer size, the client area's
// painting. Device places are the layout's times the ratio, rounded
// (image::DeviceEdge), in the content's coordinates; the client area shows
// the content from the device place of the scroll position.
struct TForm::Native {
  TForm* Form = nullptr;
  HWND Window = nullptr;
  HWND ToolTip = nullptr;        // owned by the window
  int Dpi = 96;                  // the resolution of the window's screen
  double Ratio = 1;              // Dpi / 96
  int ScrollX = 0, ScrollY = 0;  // where the client origin lies in the content, in layout pixels
  bool LayingOut = false;        // the scroll bars are being set
  HWND Focus = nullptr;          // the control that has the focus, kept while the window is not active
  bool Dragging = false;         // a button is held for the pointer
  bool DragByMiddle = false;     // that button is the middle one
  std::vector<std::pair<ShortcutKeys, int>> Shortcuts;            // by command
  mutable std::vector<std::pair<TFont, GdiObject<HFONT>>> Fonts;  // made once a font
  // The image screen readers find over the canvas (TForm::DescribeImage),
  // in the content's layout pixels, and the object that tells them of the
  // client area once one has asked.
  canvas::PixelRect ImageArea;
  std::wstring ImageName, ImageDescription;
  std::wstring WindowDescription;  // what the window is for, to a screen reader
  IAccessible* Accessible = nullptr;

  Native() = default;
  ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // A layout place in device pixels of the content, and a rectangle of
  // the content in device pixels of the client area.
  int Device(int layout) const { return image::DeviceEdge(layout, Ratio); }
  RECT ClientRectOf(const TBounds& content) const {
    const int x = Device(ScrollX), y = Device(ScrollY);
    return {Device(content.Left) - x, Device(content.Top) - y, Device(content.Right()) - x,
            Device(content.Bottom()) - y};
  }
  // The client's device pixel of the client's layout point (x, y).
  POINT DevicePoint(int x, int y) const {
    return {Device(x + ScrollX) - Device(ScrollX), Device(y + ScrollY) - Device(ScrollY)};
  }
  // The layout pixel of the client area under the client's device pixel
  // (x, y).
  POINT LayoutPoint(int x, int y) const {
    return {static_cast<int>(std::floor((x + Device(ScrollX)) / Ratio)) - ScrollX,
            static_cast<int>(std::floor((y + Device(ScrollY)) / Ratio)) - ScrollY};
  }
  // The window's screen has `dpi` now: the fonts, the controls' places and
  // the content follow.
  void UseDpi(TForm& form, int dpi);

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
  // `text` in a tooltip beside the client's device point (x, y); an empty
  // one hides it.
  void ShowToolTip(int x, int y, const std::string& text);
  // The drag is over; `cancelled` tells the pointer so.
  void EndDrag(TForm& form, bool cancelled);
  bool KeyboardMenuPending = false;  // the menu key is down: the menu opens as it is released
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
  // An edit box's name as a hidden static text just before it in z-order,
  // where Windows' screen readers look for it; owned by the form's window.
  HWND NameStatic = nullptr;
};

// What a control paints on the client area with: a device context in
// content coordinates.
struct TControl::ClientPainter {
  HDC Dc;
  canvas::PixelRect Area;  // being painted, in the content's device pixels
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

// Writes a text primitive (canvas::Primitive::Text) on `dc` in `box` (the
// primitive's box where `dc` draws), in the plot's text font `pixels` high of
// `dc`'s units.
void PaintText(HDC dc, const canvas::Primitive& text, const RECT& box, int pixels);

// The form's window, and the window of a control.
inline HWND WindowOf(const TForm& form) { return form.NativeSide().Window; }
inline HWND WindowOf(const TWinControl& control) { return control.NativeSide().Window; }

// Before a message is dispatched: the form's own keys (its commands'
// shortcuts, the dialog keys, Escape during a drag). True when taken.
bool PreTranslateFormMessage(MSG& message);

}  // namespace toolkit
