// A form on Windows, its window: a top-level window of the form's own
// class, placed as laid out or for the client size asked for, the edit
// boxes and buttons child windows above its client area (which
// FormPaint.cpp paints, FormScroll.cpp scrolls, FormEvents.cpp answers).
#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/logic/FontSizing.h"
#include "toolkit/logic/ScrollLayout.h"
#include "toolkit/logic/WindowPlacement.h"
#include "toolkit/win32/Accessible.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

constexpr wchar_t kFormClass[] = L"GraficiForm";

TForm::Native* NativeOfWindow(HWND window) {
  return reinterpret_cast<TForm::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* native = static_cast<TForm::Native*>(create->lpCreateParams);
    native->Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native));
  }
  TForm::Native* native = NativeOfWindow(window);
  if (!native || !native->Form) return DefWindowProcW(window, message, wParam, lParam);
  return native->Handle(*native->Form, message, wParam, lParam);
}

void RegisterFormClass() {
  static const bool registered = [] {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.style = CS_DBLCLKS;
    form.lpfnWndProc = FormProcedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's icon, resource 1, in the sizes the title bar and the
    // task bar ask for.
    form.hIcon = static_cast<HICON>(LoadImageW(form.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    form.hIconSm = static_cast<HICON>(LoadImageW(form.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form.lpszClassName = kFormClass;
    return RegisterClassExW(&form) != 0;
  }();
  (void)registered;
}

// The scroll bars are shown as the content asks (Native::LayOut).
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

}  // namespace

void CannotMake(const std::string& what) {
  const DWORD error = GetLastError();
  // The system's reason in English, where it has its English texts; else
  // its number.
  wchar_t* text = nullptr;
  std::string reason;
  if (error &&
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0,
                     nullptr)) {
    reason = Utf8(text);
    LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' || reason.back() == ' '))
      reason.pop_back();
  } else if (error) {
    reason = "error " + std::to_string(error);
  }
  throw WindowUnavailable("cannot open the window: Windows could not make " + what +
                          (reason.empty() ? std::string() : " (" + reason + ")"));
}

TForm* FormOf(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return nullptr;
  wchar_t name[32] = {};
  if (!GetClassNameW(top, name, 32) || std::wstring_view(name) != kFormClass) return nullptr;
  TForm::Native* native = NativeOfWindow(top);
  return native ? native->Form : nullptr;
}

TForm::Native& NativeOf(const TForm& form) { return *NativeOfWindow(form.NativeSide().Window); }

TWinControl* ControlOf(const TForm& form, HWND window) {
  if (!window || GetParent(window) != WindowOf(form)) return nullptr;
  return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

template struct SidePartEnd<TForm::Native>;
template SidePart<TForm::Native> NewSidePart<TForm::Native>();

namespace {

// The functions of Windows 10 and later for screens of their own
// resolutions, where the system has them.
template <class Function>
Function* User32Function(const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int DpiOfSystem() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignPixelsPerInch;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignPixelsPerInch;
}

int DpiOfWindow(HWND window) {
  static auto* const forWindow = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
  const int dpi = forWindow ? static_cast<int>(forWindow(window)) : 0;
  return dpi > 0 ? dpi : DpiOfSystem();
}

int SystemMetricForDpi(int index, int dpi) {
  static auto* const forDpi = User32Function<int WINAPI(int, UINT)>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : MulDiv(GetSystemMetrics(index), dpi, DpiOfSystem());
}

BOOL AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, int dpi) {
  static auto* const forDpi = User32Function<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  return forDpi ? forDpi(rect, style, FALSE, exStyle, static_cast<UINT>(dpi))
                : AdjustWindowRectEx(rect, style, FALSE, exStyle);
}

// The whole layout is scaled by the window's resolution (TForm::Native):
// its pixels are the design's.
int FormSide::ScreenPixelsPerInch() { return kDesignPixelsPerInch; }

// The captured keys are asked for in the message loop (Keyboard.cpp).
void FormSide::WatchKeys(TForm&, bool) {}

void FormSide::Make(TForm& form) {
  RegisterFormClass();
  TForm::Native& native = form.NativeSide();
  const TFormSpec& spec = form.spec_;
  native.Form = &form;
  native.Dpi = DpiOfSystem();
  native.Ratio = native.Dpi / double(kDesignPixelsPerInch);
  // (The window procedure knows the window from its first message on; a
  // window that was begun and then refused is none.)
  native.Window = CreateWindowExW(kFormExStyle, kFormClass, Wide(spec.Caption).c_str(), kFormStyle,
                                  native.Device(spec.Left), native.Device(spec.Top), native.Device(spec.Width),
                                  native.Device(spec.Height), nullptr, nullptr, GetModuleHandleW(nullptr), &native);
  if (!native.Window) CannotMake("the window");
  // The screen it opened on may have a resolution of its own.
  if (const int dpi = DpiOfWindow(native.Window); dpi != native.Dpi) {
    native.Dpi = dpi;
    native.Ratio = dpi / double(kDesignPixelsPerInch);
  }
}

void TForm::Native::UseDpi(TForm& form, int dpi) {
  if (dpi <= 0 || dpi == Dpi) return;
  Dpi = dpi;
  Ratio = dpi / double(kDesignPixelsPerInch);
  // The fonts at the new size, the old ones freed once no control has them.
  std::vector<std::pair<TFont, GdiObject<HFONT>>> old = std::move(Fonts);
  Fonts.clear();
  for (const auto& component : form.Components()) {
    auto* control = dynamic_cast<TWinControl*>(component.get());
    if (!control) continue;
    const RECT place = ClientRectOf(form.FontSized(control->Bounds()));
    SetWindowPos(WindowOf(*control), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(WindowOf(*control), WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(form, control->Font())), TRUE);
  }
  LayOut(form);
  InvalidateRect(Window, nullptr, FALSE);
}

TForm::Native::~Native() {
  ForgetForm(*this);
  if (!Window) return;
  SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
  DestroyWindow(Window);
}

void FormSide::OrderControls(TForm& form, const std::vector<TWinControl*>& order, TWinControl* first) {
  // Tab and Shift+Tab follow the windows' order from the top.
  // (The controls are made in tab order as a rule: then none moves.)
  // Each control's name, where it has one as a static text, just before it.
  HWND previous = nullptr;
  for (TWinControl* control : order) {
    HWND window = WindowOf(*control);
    const HWND name = control->NativeSide().NameStatic;
    const HWND expected = name ? name : previous;
    if (name && GetWindow(name, GW_HWNDPREV) != previous)
      SetWindowPos(name, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (GetWindow(window, GW_HWNDPREV) != expected)
      SetWindowPos(window, expected ? expected : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
  if (first) form.NativeSide().Focus = WindowOf(*first);
}

void FormSide::Place(TForm& form) {
  const TForm::Native& n = form.NativeSide();
  const TFormSpec& spec = form.spec_;
  TBounds laidOut{n.Device(spec.Left), n.Device(spec.Top), n.Device(spec.Width), n.Device(spec.Height)};
  if (form.clientWidth_ > 0) {
    const ViewportSize viewport =
        ViewportForClient(n.Device(form.clientWidth_), n.Device(form.clientHeight_),
                          n.Device(form.FontSized(form.ScrollRangeX())), n.Device(form.FontSized(form.ScrollRangeY())),
                          SystemMetricForDpi(SM_CXVSCROLL, n.Dpi), SystemMetricForDpi(SM_CYHSCROLL, n.Dpi));
    RECT outer{0, 0, viewport.Width, viewport.Height};
    AdjustWindowRectForDpi(&outer, kFormStyle & ~(WS_HSCROLL | WS_VSCROLL), kFormExStyle, n.Dpi);
    laidOut.Width = outer.right - outer.left;
    laidOut.Height = outer.bottom - outer.top;
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const POINT corner{laidOut.Left, laidOut.Top};
  GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const TBounds placed = FitToScreen(laidOut, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  RECT now{};
  GetWindowRect(n.Window, &now);
  if (now.left != placed.Left || now.top != placed.Top || now.right - now.left != placed.Width ||
      now.bottom - now.top != placed.Height)
    SetWindowPos(n.Window, nullptr, placed.Left, placed.Top, placed.Width, placed.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormSide::Show(TForm& form) {
  Place(form);
  ShowWindow(WindowOf(form), SW_SHOWNORMAL);
  UpdateWindow(WindowOf(form));
  form.Placed();  // (the frame and the scroll bars are Windows' own, there at once)
}

double FormSide::DevicePixelRatio(const TForm& form) { return form.NativeSide().Ratio; }

// The layout pixels the client area holds, as the layout's places are
// made device pixels (a size set is the size read back).
int FormSide::ClientWidth(const TForm& form) {
  RECT client{};
  GetClientRect(WindowOf(form), &client);
  return image::LayoutHeld(client.right, form.NativeSide().Ratio);
}

int FormSide::ClientHeight(const TForm& form) {
  RECT client{};
  GetClientRect(WindowOf(form), &client);
  return image::LayoutHeld(client.bottom, form.NativeSide().Ratio);
}

int FormSide::ScrollX(const TForm& form) { return form.NativeSide().ScrollX; }
int FormSide::ScrollY(const TForm& form) { return form.NativeSide().ScrollY; }

std::pair<int, int> FormSide::ScreenPoint(const TForm& form, int x, int y) {
  POINT device = form.NativeSide().DevicePoint(x, y);
  ClientToScreen(WindowOf(form), &device);
  return {device.x, device.y};
}

int FormSide::TextWidth(const TForm& form, const std::string& text) {
  SIZE extent{};
  if (HDC screen = GetDC(nullptr)) {
    HGDIOBJ old = SelectObject(screen, FontOf(form, form.Font()));
    const std::wstring wide = Wide(text);
    GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
  }
  return static_cast<int>(std::ceil(extent.cx / form.NativeSide().Ratio));
}

void FormSide::FitContent(TForm& form) {
  form.NativeSide().LayOut(form);
  InvalidateRect(WindowOf(form), nullptr, FALSE);
}

void FormSide::InvalidateContent(TForm& form, const canvas::PixelRect& area) {
  const TForm::Native& native = form.NativeSide();
  RECT client = native.ClientRectOf(BoundsOf(area));
  // (a line a few device pixels wide may reach past the edge)
  InflateRect(&client, image::LineWidthAt(native.Ratio), image::LineWidthAt(native.Ratio));
  InvalidateRect(native.Window, &client, FALSE);
}

void FormSide::RepaintAll(TForm& form) {
  RedrawWindow(WindowOf(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void FormSide::DescribeImage(TForm& form, const canvas::PixelRect& area, const std::string& name,
                             const std::string& description) {
  TForm::Native& native = form.NativeSide();
  native.ImageArea = area;
  native.ImageName = Wide(name);
  native.ImageDescription = Wide(description);
  // Screen readers that follow the window hear of the change.
  if (native.Accessible) NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, native.Window, OBJID_CLIENT, CHILDID_SELF);
}

void FormSide::Announce(TForm& form, const std::string& text) { toolkit::Announce(WindowOf(form), Wide(text)); }

void FormSide::DescribeWindow(TForm& form, const std::string& description) {
  TForm::Native& native = form.NativeSide();
  native.WindowDescription = Wide(description);
  if (native.Accessible) NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, native.Window, OBJID_CLIENT, CHILDID_SELF);
}

// The image is a child of the client's accessible object, which Windows
// gives no focus of its own; the announcements are UI Automation's.
void FormSide::FocusImage(TForm&, bool) {}

}  // namespace toolkit
