// The controls of a form on Windows: EDIT and BUTTON child windows, and
// labels painted on the client area.
#include <algorithm>

#include "runtime/Utf8.h"
#include "toolkit/Failure.h"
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
  const RECT place = form.NativeSide().ClientRectOf(form.Scaled(bounds));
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

TWinControl::Native NativeFor(HWND window) {
  TWinControl::Native native;
  native.Window = window;
  return native;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// ---- windowed controls ----

template struct SidePartEnd<TWinControl::Native>;
template SidePart<TWinControl::Native> NewSidePart<TWinControl::Native>();

void TWinControl::Attach(const Native& native) {
  native_->Window = native.Window;
  HWND window = native_->Window;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  AnswerScreenReaders(*native_);
  native_->Background = GdiObject<HBRUSH>(CreateSolidBrush(ColorRefOf(Color())));
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(form_, Font())), FALSE);
}

bool TWinControl::Visible() const { return (GetWindowLongW(native_->Window, GWL_STYLE) & WS_VISIBLE) != 0; }

void TWinControl::ShowNative(bool visible) {
  // The focus leaves a box that is hidden for the next one in tab order.
  if (!visible && GetFocus() == native_->Window)
    if (HWND next = GetNextDlgTabItem(WindowOf(form_), native_->Window, FALSE); next && next != native_->Window)
      ::SetFocus(next);
  ShowWindow(native_->Window, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::Repaint() {
  if (IsWindowVisible(native_->Window))
    RedrawWindow(native_->Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void TWinControl::SetFocus() {
  NativeOf(form_).Focus = native_->Window;
  ::SetFocus(native_->Window);
}

bool TWinControl::Focused() const { return GetFocus() == native_->Window; }

void TWinControl::SetAccessibleText(const std::string& name, const std::string& description) {
  Describe(*native_, name, description);
  // An edit box's name, for every screen reader: Windows takes it from the
  // static text just before the box in z-order (the painted captions are
  // none), which may be hidden.
  if (!dynamic_cast<TEdit*>(this)) return;
  const std::wstring text = Wide(name);
  if (!native_->NameStatic) {
    native_->NameStatic = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                          WindowOf(form_), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!native_->NameStatic) return;  // the box is still named through its own accessible object
  } else {
    SetWindowTextW(native_->NameStatic, text.c_str());
  }
  PlaceNameBefore(*native_);
}

// ---- edit boxes ----

void TEdit::MakeWindow() {
  HWND edit = MakeChild(form_, Bounds(), L"EDIT", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, "");
  Attach(NativeFor(edit));
  SendMessageW(edit, EM_SETLIMITTEXT, TEdit::kMaxLength, 0);
}

std::string TEdit::Text() const { return Utf8(TextOf(WindowOf(*this))); }

void TEdit::ShowText(const std::string& text) {
  const std::wstring replacement = Wide(Kept(text));
  HWND edit = WindowOf(*this);
  if (TextOf(edit) == replacement) return;
  NativeSide().Quiet = true;
  SetWindowTextW(edit, replacement.c_str());
  NativeSide().Quiet = false;
}

// ---- push buttons ----

void TButton::MakeWindow() {
  // Drawn by the form_ (its caption in the button's font colour, which the
  // system's own buttons do not take).
  Attach(NativeFor(MakeChild(form_, Bounds(), L"BUTTON", BS_OWNERDRAW, 0, caption_)));
}

// As a click would, without moving the focus.
void TButton::Click() {
  HWND button = WindowOf(*this);
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

// ---- labels ----

struct TLabel::Native {};

TLabel::TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      caption_(std::move(caption)),
      native_(std::make_unique<Native>()) {}

TLabel::~TLabel() = default;

void TLabel::ShowNative(bool /*visible*/) { Repaint(); }

void TLabel::Repaint() {
  const RECT client = form_.NativeSide().ClientRectOf(form_.Scaled(Bounds()));
  RedrawWindow(WindowOf(form_), &client, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TLabel::PaintOnClient(ClientPainter& client) const {
  HDC dc = client.Dc;
  const TForm::Native& form = form_.NativeSide();
  const TBounds box = form_.Scaled(Bounds());
  RECT area{form.Device(box.Left), form.Device(box.Top), form.Device(box.Right()), form.Device(box.Bottom())};
  if (!client.Area.Meets({area.left, area.top, area.right, area.bottom})) return;
  GdiObject<HBRUSH> background(CreateSolidBrush(ColorRefOf(Color())));
  FillRect(dc, &area, background.Get());
  const std::wstring caption = Wide(caption_);
  HGDIOBJ old = SelectObject(dc, FontOf(form_, Font()));
  // The labels keep their laid-out sizes; a caption wider than its label
  // in the font at hand is condensed to fit rather than cut.
  const GdiObject<HFONT> condensed = FittedFont(dc, caption, area.right - area.left);
  if (condensed.Get()) SelectObject(dc, condensed.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorRefOf(Font().Color));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

}  // namespace toolkit
