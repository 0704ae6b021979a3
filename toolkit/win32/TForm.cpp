// A form on Windows: a top-level window whose client area is painted from
// what the form keeps (background, labels, what the canvas painted, the
// band) into a bitmap of its own, then put on the screen at once; the
// edit boxes and buttons are child windows above it.
#include "toolkit/TForm.h"

#include <algorithm>
#include <cstdint>

#include "image/Raster.h"
#include "toolkit/Failure.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TApplication.h"
#include "toolkit/logic/Scaling.h"
#include "toolkit/logic/ScrollLayout.h"
#include "toolkit/logic/WindowPlacement.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

constexpr wchar_t kFormClass[] = L"GraficiForm";
// How far a click on a scroll bar's arrow, and a notch of the wheel that
// the plot does not take, move the content.
constexpr int kLineStep = 20;
constexpr int kWheelLines = 3;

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

RECT RectOf(const canvas::PixelRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

canvas::PixelRect Intersection(const canvas::PixelRect& a, const canvas::PixelRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// A bitmap of 32 bits a pixel that GDI paints into and the toolkit sets
// pixels of, for one paint of `area` of the content. Its device context
// takes content coordinates.
class PaintBitmap {
 public:
  PaintBitmap(HDC screen, const canvas::PixelRect& area) : area_(area), dc_(CreateCompatibleDC(screen)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.Width();
    info.bmiHeader.biHeight = -area.Height();  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = GdiObject<HBITMAP>(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    pixels_ = static_cast<std::uint32_t*>(bits);
    if (dc_ && bitmap_.Get()) {
      old_ = SelectObject(dc_, bitmap_.Get());
      SetViewportOrgEx(dc_, -area.Left, -area.Top, nullptr);
    }
  }
  ~PaintBitmap() {
    if (old_) SelectObject(dc_, old_);
    if (dc_) DeleteDC(dc_);
  }
  PaintBitmap(const PaintBitmap&) = delete;
  PaintBitmap& operator=(const PaintBitmap&) = delete;

  bool Ready() const { return pixels_ != nullptr && old_ != nullptr; }
  HDC Dc() const { return dc_; }
  const canvas::PixelRect& Area() const { return area_; }

  // Sets a pixel of the content, inside `clip` only (0xRRGGBB).
  void Put(int x, int y, std::uint32_t rgb, const canvas::PixelRect& clip) {
    if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return;
    pixels_[static_cast<std::size_t>(y - area_.Top) * static_cast<std::size_t>(area_.Width()) +
            static_cast<std::size_t>(x - area_.Left)] = rgb;
  }
  std::uint32_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(y - area_.Top) * static_cast<std::size_t>(area_.Width()) +
                   static_cast<std::size_t>(x - area_.Left)];
  }

  // Onto the window at the client point (x, y).
  void PutOn(HDC window, int x, int y) const {
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    BitBlt(window, x, y, area_.Width(), area_.Height(), dc_, 0, 0, SRCCOPY);
  }

 private:
  canvas::PixelRect area_;
  HDC dc_;
  GdiObject<HBITMAP> bitmap_;
  std::uint32_t* pixels_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// A rectangle as GDI's Rectangle paints it: the outline in the pen from
// the first corner up to, not including, the second, the inside in the
// brush. Lines are set pixel by pixel (toolkit/Raster.h), so that they
// are the very pixels the other side's window shows: GDI's own LineTo
// leaves out the last pixel and breaks ties its own way.
void PaintPrimitive(PaintBitmap& bitmap, const canvas::Primitive& p, int dx, int dy, const canvas::PixelRect& clip) {
  if (p.kind == canvas::Primitive::Rectangle) {
    HDC dc = bitmap.Dc();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ColorRefOf(p.pen)));
    GdiObject<HBRUSH> brush(CreateSolidBrush(ColorRefOf(p.brush)));
    SelectObject(dc, pen.Get());
    SelectObject(dc, brush.Get());
    Rectangle(dc, p.x1 + dx, p.y1 + dy, p.x2 + dx, p.y2 + dy);
    RestoreDC(dc, saved);
    return;
  }
  GdiFlush();
  image::ForEachPrimitivePixel(p, [&](int x, int y, std::uint32_t rgb) { bitmap.Put(x + dx, y + dy, rgb, clip); });
}

// The band's wash (kBandWash) over `band` of the bitmap.
void PaintBand(PaintBitmap& bitmap, const canvas::PixelRect& band) {
  const canvas::PixelRect washed = Intersection(band, bitmap.Area());
  if (washed.Empty()) return;
  GdiFlush();
  const auto alpha = static_cast<std::uint32_t>(kBandWash.Alpha);
  const auto blend = [alpha](std::uint32_t under, std::uint32_t over) {
    return (under * (255 - alpha) + over * alpha + 127) / 255;
  };
  const TColor over = kBandWash.Color;
  for (int y = washed.Top; y < washed.Bottom; ++y)
    for (int x = washed.Left; x < washed.Right; ++x) {
      std::uint32_t& pixel = bitmap.At(x, y);
      const std::uint32_t r = blend(pixel >> 16 & 0xFF, over.r), g = blend(pixel >> 8 & 0xFF, over.g),
                          b = blend(pixel & 0xFF, over.b);
      pixel = r << 16 | g << 8 | b;
    }
}

}  // namespace

void CannotMake(const std::string& what) {
  const DWORD error = GetLastError();
  wchar_t* text = nullptr;
  std::string reason;
  if (error &&
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr)) {
    reason = Utf8(text);
    LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' || reason.back() == ' '))
      reason.pop_back();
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

HFONT FontOf(const TForm& form, const TFont& font) {
  std::vector<std::pair<TFont, GdiObject<HFONT>>>& fonts = form.NativeSide().Fonts;
  // One font a face, height and weight: the colour is the text's, not the font's.
  for (const auto& [made, handle] : fonts)
    if (made.Name == font.Name && made.Height == font.Height && made.Bold == font.Bold) return handle.Get();
  fonts.emplace_back(font, MakeFont(font, form.TextHeight()));
  return fonts.back().second.Get();
}

GdiObject<HFONT> MakeFont(const TFont& font, int textHeight) {
  LOGFONTW logical{};
  logical.lfHeight = ScaleLayout(font.Height, textHeight);
  logical.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  logical.lfCharSet = DEFAULT_CHARSET;
  logical.lfQuality = DEFAULT_QUALITY;
  const std::wstring name = Wide(font.Name);
  name.copy(logical.lfFaceName, LF_FACESIZE - 1);
  return GdiObject<HFONT>(CreateFontIndirectW(&logical));
}

template struct SidePartEnd<TForm::Native>;
template SidePart<TForm::Native> NewSidePart<TForm::Native>();

int TForm::ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignPixelsPerInch;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignPixelsPerInch;
}

void TForm::MakeWindow() {
  RegisterFormClass();
  native_->Form = this;
  // (The window procedure knows the window from its first message on; a
  // window that was begun and then refused is none.)
  native_->Window =
      CreateWindowExW(kFormExStyle, kFormClass, Wide(spec_.Caption).c_str(), kFormStyle, spec_.Left, spec_.Top,
                      spec_.Width, spec_.Height, nullptr, nullptr, GetModuleHandleW(nullptr), native_.get());
  if (!native_->Window) CannotMake("the window");
}

TForm::Native::~Native() {
  if (!Window) return;
  SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
  DestroyWindow(Window);
}

void TForm::OrderControls(const std::vector<TWinControl*>& order, TWinControl* first) {
  // Tab and Shift+Tab follow the windows' order from the top.
  // (The controls are made in tab order as a rule: then none moves.)
  HWND previous = nullptr;
  for (TWinControl* control : order) {
    HWND window = WindowOf(*control);
    if (GetWindow(window, GW_HWNDPREV) != previous)
      SetWindowPos(window, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
  if (first) native_->Focus = WindowOf(*first);
}

void TForm::Place() {
  TBounds laidOut{spec_.Left, spec_.Top, spec_.Width, spec_.Height};
  if (clientWidth_ > 0) {
    const ViewportSize viewport =
        ViewportForClient(clientWidth_, clientHeight_, Scaled(ScrollRangeX()), Scaled(ScrollRangeY()),
                          GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    RECT outer{0, 0, viewport.Width, viewport.Height};
    AdjustWindowRectEx(&outer, kFormStyle & ~(WS_HSCROLL | WS_VSCROLL), FALSE, kFormExStyle);
    laidOut.Width = outer.right - outer.left;
    laidOut.Height = outer.bottom - outer.top;
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const POINT corner{spec_.Left, spec_.Top};
  GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const TBounds placed = FitToScreen(laidOut, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  RECT now{};
  GetWindowRect(native_->Window, &now);
  if (now.left != placed.Left || now.top != placed.Top || now.right - now.left != placed.Width ||
      now.bottom - now.top != placed.Height)
    SetWindowPos(native_->Window, nullptr, placed.Left, placed.Top, placed.Width, placed.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
  Place();
  ShowWindow(native_->Window, SW_SHOWNORMAL);
  UpdateWindow(native_->Window);
}

double TForm::DevicePixelRatio() const { return 1; }

int TForm::ClientWidth() const {
  RECT client{};
  GetClientRect(native_->Window, &client);
  return client.right;
}

int TForm::ClientHeight() const {
  RECT client{};
  GetClientRect(native_->Window, &client);
  return client.bottom;
}

void TForm::FitContent() {
  native_->LayOut(*this);
  InvalidateRect(native_->Window, nullptr, FALSE);
}

void TForm::InvalidateContent(const canvas::PixelRect& area) {
  const RECT client{area.Left - ScrollX(), area.Top - ScrollY(), area.Right - ScrollX(), area.Bottom - ScrollY()};
  InvalidateRect(native_->Window, &client, FALSE);
}

void TForm::RepaintAll() { RedrawWindow(native_->Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// What screen readers are told beyond the controls' own texts (the plot
// as an image, a draw's outcome said) is not made on Windows yet.
void TForm::DescribeImage(const canvas::PixelRect&, const std::string&, const std::string&) {}
void TForm::Announce(const std::string&) {}

int TForm::ScrollX() const { return native_->ScrollX; }
int TForm::ScrollY() const { return native_->ScrollY; }

// ---- the window's messages ----

void TForm::Native::LayOut(TForm& form) {
  if (LayingOut) return;
  LayingOut = true;
  RECT client{};
  GetClientRect(Window, &client);
  const LONG style = GetWindowLongW(Window, GWL_STYLE);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  const int viewportWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
  const int viewportHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
  const ScrollLayout layout = LayOutScrolling(viewportWidth, viewportHeight, form.Scaled(form.ScrollRangeX()),
                                              form.Scaled(form.ScrollRangeY()), barWidth, barHeight);
  // (Each change of the frame costs a new layout of the window: none that
  // changes nothing.)
  if (((style & WS_HSCROLL) != 0) != layout.Horizontal) ShowScrollBar(Window, SB_HORZ, layout.Horizontal);
  if (((style & WS_VSCROLL) != 0) != layout.Vertical) ShowScrollBar(Window, SB_VERT, layout.Vertical);
  const int x = std::clamp(ScrollX, 0, layout.ContentWidth - layout.ClientWidth);
  const int y = std::clamp(ScrollY, 0, layout.ContentHeight - layout.ClientHeight);
  for (const auto& [bar, range, page, position] : {std::tuple{SB_HORZ, layout.ContentWidth, layout.ClientWidth, x},
                                                   std::tuple{SB_VERT, layout.ContentHeight, layout.ClientHeight, y}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = range - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = position;
    SetScrollInfo(Window, bar, &info, TRUE);
  }
  LayingOut = false;
  ScrollTo(x, y);
}

void TForm::Native::ScrollTo(int x, int y) {
  const int dx = x - ScrollX, dy = y - ScrollY;
  if (dx == 0 && dy == 0) return;
  ScrollX = x;
  ScrollY = y;
  SetScrollPos(Window, SB_HORZ, x, TRUE);
  SetScrollPos(Window, SB_VERT, y, TRUE);
  // The content moves, the controls with it; the strip that comes into
  // view is painted from what the form keeps.
  ScrollWindowEx(Window, -dx, -dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
  UpdateWindow(Window);
}

int TForm::Native::ScrolledTo(int bar, int request, int by) const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Window, bar, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP: position -= by; break;
    case SB_LINEDOWN: position += by; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:  // the content follows the thumb as it is dragged
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  return std::clamp(position, 0, std::max(0, info.nMax + 1 - static_cast<int>(info.nPage)));
}

void TForm::Native::Paint(TForm& form) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(Window, &paint);
  const RECT& dirty = paint.rcPaint;
  const canvas::PixelRect area{dirty.left + ScrollX, dirty.top + ScrollY, dirty.right + ScrollX,
                               dirty.bottom + ScrollY};
  if (!area.Empty()) {
    PaintBitmap bitmap(screen, area);
    if (bitmap.Ready()) {
      HDC dc = bitmap.Dc();
      GdiObject<HBRUSH> background(CreateSolidBrush(ColorRefOf(form.Color())));
      const RECT all = RectOf(area);
      FillRect(dc, &all, background.Get());
      TControl::ClientPainter client{dc};
      form.PaintControlsOnClient(client);
      for (const RetainedDrawing::Run& run : form.RetainedPainting().Runs()) {
        const canvas::PixelRect clip = Intersection(run.Where.Clip, area);
        if (clip.Empty()) continue;
        for (const canvas::Primitive& primitive : run.Primitives)
          PaintPrimitive(bitmap, primitive, run.Where.Dx, run.Where.Dy, clip);
      }
      PaintBand(bitmap, form.Band());
      GdiFlush();
      bitmap.PutOn(screen, dirty.left, dirty.top);
    } else {  // no memory for the bitmap: the background at least
      GdiObject<HBRUSH> background(CreateSolidBrush(ColorRefOf(form.Color())));
      FillRect(screen, &dirty, background.Get());
    }
  }
  EndPaint(Window, &paint);
}

void TForm::Native::ShowToolTip(int x, int y, const std::string& text) {
  if (!ToolTip) {
    if (text.empty()) return;
    const INITCOMMONCONTROLSEX tips{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&tips);
    ToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                              0, Window, nullptr, GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = Window;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(ToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(ToolTip, TTM_SETMAXTIPWIDTH, 0, 1000);  // its lines as the text breaks them
  }
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = Window;
  if (text.empty()) {
    SendMessageW(ToolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  std::wstring wide = Wide(text);
  tool.lpszText = wide.data();
  SendMessageW(ToolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  POINT at{x + 16, y + 20};
  ClientToScreen(Window, &at);
  SendMessageW(ToolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(ToolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, Window, 0};
  TrackMouseEvent(&leave);
}

void TForm::Native::EndDrag(TForm& form, bool cancelled) {
  if (!Dragging) return;
  Dragging = false;
  if (GetCapture() == Window) ReleaseCapture();
  if (cancelled && form.Pointer().OnCancel) DispatchEnd(form.Pointer().OnCancel);
}

LRESULT TForm::Native::Handle(TForm& form, UINT message, WPARAM wParam, LPARAM lParam) {
  const TPointer& pointer = form.Pointer();
  switch (message) {
    case WM_ERASEBKGND: return 1;  // painted whole by WM_PAINT
    case WM_PAINT: Paint(form); return 0;
    case WM_SIZE: LayOut(form); return 0;
    case WM_HSCROLL: ScrollTo(ScrolledTo(SB_HORZ, LOWORD(wParam), kLineStep), ScrollY); return 0;
    case WM_VSCROLL: ScrollTo(ScrollX, ScrolledTo(SB_VERT, LOWORD(wParam), kLineStep)); return 0;
    case WM_SETTINGCHANGE:
      if (ApplicationWindow) SendMessageW(ApplicationWindow, message, wParam, lParam);
      break;
    case WM_CLOSE:
      // The close box, the system menu and the task bar ask to quit.
      if (Application) Application->Terminate();
      return 0;
    // The session ends, or Windows asks the program to close (an installer
    // that replaces or removes its files): nothing to save, it ends.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam && Application) Application->Terminate();
      return 0;
    // A modal box over the window (a failure's: the window is disabled
    // and its capture cancelled) or another window made the active one:
    // the drag is over, as Escape ends it.
    case WM_CANCELMODE: EndDrag(form, true); break;
    case WM_ENABLE:
      if (!wParam) EndDrag(form, true);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        EndDrag(form, true);
        HWND focus = GetFocus();
        if (focus && GetParent(focus) == Window) Focus = focus;
      } else if (Focus && IsWindowVisible(Focus)) {
        SetFocus(Focus);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (Focus && IsWindowVisible(Focus)) SetFocus(Focus);
      return 0;
    case WM_COMMAND: {
      TWinControl* control = ControlOf(form, reinterpret_cast<HWND>(lParam));
      if (auto* edit = dynamic_cast<TEdit*>(control); edit && HIWORD(wParam) == EN_CHANGE) {
        if (!edit->NativeSide().Quiet && edit->OnChange) Dispatch(edit->OnChange);
        return 0;
      }
      if (auto* button = dynamic_cast<TButton*>(control); button && HIWORD(wParam) == BN_CLICKED) {
        if (button->OnClick) Dispatch(button->OnClick);
        return 0;
      }
      return 0;  // IDOK, IDCANCEL (Enter and Escape): no command
    }
    case WM_CTLCOLOREDIT:
      if (TWinControl* control = ControlOf(form, reinterpret_cast<HWND>(lParam))) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ColorRefOf(control->Font().Color));
        SetBkColor(dc, ColorRefOf(control->Color()));
        return reinterpret_cast<LRESULT>(control->NativeSide().Background.Get());
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (auto* button = dynamic_cast<TButton*>(ControlOf(form, item->hwndItem))) {
        PaintButton(*button, *item);
        return TRUE;
      }
      break;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT)
        if (auto* button = dynamic_cast<TButton*>(ControlOf(form, reinterpret_cast<HWND>(wParam)))) {
          const wchar_t* shape = nullptr;
          switch (button->Cursor()) {
            case TCursor::crHelp: shape = IDC_HELP; break;
            case TCursor::crHSplit: shape = IDC_SIZEWE; break;
            case TCursor::crDrag: shape = IDC_SIZEALL; break;
            case TCursor::crDefault: break;
          }
          if (shape) {
            SetCursor(LoadCursorW(nullptr, shape));
            return TRUE;
          }
        }
      break;
    case WM_LBUTTONDOWN:
      if (!Dragging && pointer.OnPress) {
        bool taken = false;
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        Dispatch([&] { taken = pointer.OnPress(x, y); });
        if (taken) {
          Dragging = true;
          SetCapture(Window);
          ShowToolTip(x, y, {});  // none while dragging
        }
      }
      return 0;
    case WM_MOUSEMOVE: {
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      if (Dragging && pointer.OnDrag) Dispatch([&] { pointer.OnDrag(x, y); });
      ShowToolTip(x, y, Dragging ? std::string() : form.ToolTipAt(x, y));
      return 0;
    }
    case WM_MOUSELEAVE: ShowToolTip(0, 0, {}); return 0;
    case WM_LBUTTONUP:
      if (Dragging) {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        EndDrag(form, false);
        RECT client{};
        GetClientRect(Window, &client);
        const POINT at{x, y};
        // Released over the client area, or elsewhere.
        if (PtInRect(&client, at)) {
          if (pointer.OnRelease) Dispatch([&] { pointer.OnRelease(x, y); });
        } else if (pointer.OnCancel) {
          DispatchEnd(pointer.OnCancel);
        }
      }
      return 0;
    case WM_CAPTURECHANGED: EndDrag(form, true); return 0;
    case WM_MOUSEWHEEL: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(Window, &at);
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      bool taken = false;
      if (!Dragging && delta != 0 && pointer.OnWheel) Dispatch([&] { taken = pointer.OnWheel(at.x, at.y, delta); });
      if (!taken && !Dragging)  // the content scrolls, down for a turn towards the user
        ScrollTo(ScrollX, ScrolledTo(SB_VERT, SB_LINEDOWN, -delta * kWheelLines * kLineStep / WHEEL_DELTA));
      return 0;
    }
    case WM_CONTEXTMENU: {
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (screen.x == -1 && screen.y == -1) GetCursorPos(&screen);  // from the keyboard: where the pointer is
      POINT at = screen;
      ScreenToClient(Window, &at);
      if (form.Commands().OpenContextMenu(at.x, at.y, screen.x, screen.y)) return 0;
      break;
    }
    default: break;
  }
  return DefWindowProcW(Window, message, wParam, lParam);
}

void TForm::Native::PaintButton(const TButton& button, const DRAWITEMSTRUCT& item) {
  RECT face = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  HGDIOBJ old = SelectObject(item.hDC, FontOf(*Form, button.Font()));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ColorRefOf(button.Font().Color));
  RECT text = item.rcItem;
  if (pushed) OffsetRect(&text, 1, 1);
  const std::wstring caption = Wide(button.Caption());
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, old);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(item.hDC, &focus);
  }
}

// ---- keys before they reach a control ----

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
