// The controls of a form on Windows: EDIT and BUTTON child windows, and
// labels painted on the client area.
#include <algorithm>

#include "runtime/Utf8.h"
#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/TLabel.h"
#include "toolkit/win32/Accessible.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

// A child window of the form's, shown, at its laid-out place: made so at
// once, as moving, sizing or showing it afterwards costs as much again.
HWND MakeChild(const TForm& form, const TBounds& bounds, const wchar_t* kind, DWORD style, DWORD exStyle,
               const std::string& text) {
  const int id = kFirstControlId + static_cast<int>(form.Components().size());
  const RECT place = form.NativeSide().ClientRectOf(form.FontSized(bounds));
  HWND window =
      CreateWindowExW(exStyle, kind, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, place.left,
                      place.top, place.right - place.left, place.bottom - place.top, WindowOf(form),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!window) CannotMake("the window's controls");
  return window;
}

// The static that names a control placed just before it in z-order.
void PlaceNameBefore(const TWinControl::Native& native) {
  if (!native.NameStatic || GetWindow(native.Window, GW_HWNDPREV) == native.NameStatic) return;
  HWND above = GetWindow(native.Window, GW_HWNDPREV);
  SetWindowPos(native.NameStatic, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Places the control's window as laid out, in the control's font; the
// form's client area owns it.
void Attach(TWinControl& control, HWND window) {
  TWinControl::Native& native = control.NativeSide();
  native.Window = window;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
  AnswerScreenReaders(native);
  native.Background = GdiObject<HBRUSH>(CreateSolidBrush(ColorRefOf(control.Color())));
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control.Form(), control.Font())), FALSE);
}

}  // namespace

// ---- windowed controls ----

template struct SidePartEnd<TWinControl::Native>;
template SidePart<TWinControl::Native> NewSidePart<TWinControl::Native>();

bool ControlSide::Visible(const TWinControl& control) {
  return (GetWindowLongW(WindowOf(control), GWL_STYLE) & WS_VISIBLE) != 0;
}

void ControlSide::Show(TWinControl& control, bool visible) {
  HWND window = WindowOf(control);
  // The focus leaves a box that is hidden for the next one in tab order.
  if (!visible && GetFocus() == window)
    if (HWND next = GetNextDlgTabItem(WindowOf(control.Form()), window, FALSE); next && next != window)
      ::SetFocus(next);
  ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

void ControlSide::Repaint(TWinControl& control) {
  if (IsWindowVisible(WindowOf(control)))
    RedrawWindow(WindowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void ControlSide::SetFocus(TWinControl& control) {
  NativeOf(control.Form()).Focus = WindowOf(control);
  ::SetFocus(WindowOf(control));
}

bool ControlSide::Focused(const TWinControl& control) { return GetFocus() == WindowOf(control); }

void ControlSide::Describe(TWinControl& control, const std::string& name, const std::string& description) {
  TWinControl::Native& native = control.NativeSide();
  toolkit::Describe(native, name, description);
  // An edit box's name, for every screen reader: Windows takes it from the
  // static text just before the box in z-order (the painted captions are
  // none), which may be hidden.
  if (!dynamic_cast<TEdit*>(&control)) return;
  const std::wstring text = Wide(name);
  if (!native.NameStatic) {
    native.NameStatic = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                        WindowOf(control.Form()), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!native.NameStatic) return;  // the box is still named through its own accessible object
  } else {
    SetWindowTextW(native.NameStatic, text.c_str());
  }
  PlaceNameBefore(native);
}

// ---- edit boxes ----

void ControlSide::MakeEdit(TEdit& edit) {
  HWND box = MakeChild(edit.Form(), edit.Bounds(), L"EDIT", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, "");
  Attach(edit, box);
  SendMessageW(box, EM_SETLIMITTEXT, TEdit::kMaxLength, 0);
}

std::string ControlSide::Text(const TEdit& edit) { return Utf8(TextOf(WindowOf(edit))); }

void ControlSide::ShowText(TEdit& edit, const std::string& text) {
  const std::wstring replacement = Wide(text);
  HWND box = WindowOf(edit);
  if (TextOf(box) == replacement) return;
  edit.NativeSide().Quiet = true;
  SetWindowTextW(box, replacement.c_str());
  edit.NativeSide().Quiet = false;
}

// ---- push buttons ----

void ControlSide::MakeButton(TButton& button) {
  // Drawn by the form (its caption in the button's font colour, which the
  // system's own buttons do not take).
  Attach(button, MakeChild(button.Form(), button.Bounds(), L"BUTTON", BS_OWNERDRAW, 0, button.Caption()));
}

// As a click would, without moving the focus.
void ControlSide::Click(TButton& button) {
  HWND window = WindowOf(button);
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
               reinterpret_cast<LPARAM>(window));
}

// ---- labels ----

struct TLabel::Native {};
template struct SidePartEnd<TLabel::Native>;
template SidePart<TLabel::Native> NewSidePart<TLabel::Native>();

// (screen readers find the labels through the form's client object)
void ControlSide::MakeLabel(TLabel&) {}

void ControlSide::ShowLabel(TLabel& label, bool /*visible*/) { RepaintLabel(label); }

void ControlSide::RepaintLabel(const TLabel& label) {
  const TForm& form = label.Form();
  const RECT client = form.NativeSide().ClientRectOf(form.FontSized(label.Bounds()));
  RedrawWindow(WindowOf(form), &client, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ControlSide::PaintLabel(const TLabel& label, TControl::ClientPainter& client) {
  HDC dc = client.Dc;
  const TForm& owner = label.Form();
  const TForm::Native& form = owner.NativeSide();
  const TBounds box = owner.FontSized(label.Bounds());
  RECT area{form.Device(box.Left), form.Device(box.Top), form.Device(box.Right()), form.Device(box.Bottom())};
  if (!client.Area.Meets({area.left, area.top, area.right, area.bottom})) return;
  GdiObject<HBRUSH> background(CreateSolidBrush(ColorRefOf(label.Color())));
  FillRect(dc, &area, background.Get());
  const std::wstring caption = Wide(label.Caption());
  HGDIOBJ old = SelectObject(dc, FontOf(owner, label.Font()));
  // The labels keep their laid-out sizes; a caption wider than its label
  // in the font at hand is condensed to fit rather than cut.
  const GdiObject<HFONT> condensed = FittedFont(dc, caption, area.right - area.left);
  if (condensed.Get()) SelectObject(dc, condensed.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorRefOf(label.Font().Color));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

}  // namespace toolkit
