// A form's window procedure on Windows: the pointer (a drag, the wheel,
// tooltips), the keyboard's focus, the controls' notifications and
// colours, the context menu, the system's settings and the end of the
// session.
#include "toolkit/Failure.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/win32/Accessible.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

// How far a click on a scroll bar's arrow, and a notch of the wheel that
// the plot does not take, move the content.
constexpr int kLineStep = 20;
constexpr int kWheelLines = 3;

}  // namespace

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
  if (cancelled) form.DragCancelled();
}

LRESULT TForm::Native::Handle(TForm& form, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;  // painted whole by WM_PAINT
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) return AnswerForForm(*this, wParam);
      break;
    case WM_PAINT: Paint(form); return 0;
    case WM_SIZE: LayOut(form); return 0;
    case WM_HSCROLL: ScrollTo(ScrolledTo(SB_HORZ, LOWORD(wParam), kLineStep), ScrollY); return 0;
    case WM_VSCROLL: ScrollTo(ScrollX, ScrolledTo(SB_VERT, LOWORD(wParam), kLineStep)); return 0;
    // Moved to a screen of another resolution, or its resolution changed:
    // the layout at the new scale, in the frame Windows suggests.
    case WM_DPICHANGED: {
      UseDpi(form, HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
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
        if (!edit->NativeSide().Quiet) edit->Changed();
        return 0;
      }
      if (auto* button = dynamic_cast<TButton*>(control); button && HIWORD(wParam) == BN_CLICKED) {
        button->Pressed();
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
    case WM_MBUTTONDOWN:
      if (!Dragging) {
        const bool middle = message == WM_MBUTTONDOWN;
        const TDrag kind = middle || (wParam & MK_SHIFT) ? TDrag::Move : TDrag::Select;
        const POINT at = LayoutPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (form.PointerPressed(at.x, at.y, kind)) {
          Dragging = true;
          DragByMiddle = middle;
          SetCapture(Window);
          ShowToolTip(0, 0, {});  // none while dragging
        }
      }
      return 0;
    case WM_MOUSEMOVE: {
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      const POINT at = LayoutPoint(x, y);
      if (Dragging)
        form.PointerDragged(at.x, at.y);
      else
        form.PointerHovered(at.x, at.y);
      ShowToolTip(x, y, Dragging ? std::string() : form.ToolTipAt(at.x, at.y));
      return 0;
    }
    case WM_MOUSELEAVE: ShowToolTip(0, 0, {}); return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      if (Dragging && DragByMiddle == (message == WM_MBUTTONUP)) {
        const POINT device{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        EndDrag(form, false);
        RECT client{};
        GetClientRect(Window, &client);
        // Released over the client area, or elsewhere.
        if (PtInRect(&client, device)) {
          const POINT at = LayoutPoint(device.x, device.y);
          form.PointerReleased(at.x, at.y);
        } else {
          form.DragCancelled();
        }
      }
      return 0;
    case WM_CAPTURECHANGED: EndDrag(form, true); return 0;
    case WM_MOUSEWHEEL: {
      POINT device{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(Window, &device);
      const POINT at = LayoutPoint(device.x, device.y);
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      const bool taken = !Dragging && delta != 0 && form.WheelTurned(at.x, at.y, delta);
      if (!taken && !Dragging)  // the content scrolls, down for a turn towards the user
        ScrollTo(ScrollX, ScrolledTo(SB_VERT, SB_LINEDOWN, -delta * kWheelLines * kLineStep / WHEEL_DELTA));
      return 0;
    }
    case WM_CONTEXTMENU: {
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: at the form's anchor (the plot), else where the
        // pointer is.
        if (form.Commands().KeyboardMenuPoint()) {
          if (form.OpenContextMenuFromKeyboard()) return 0;
          break;
        }
        GetCursorPos(&screen);
      }
      POINT device = screen;
      ScreenToClient(Window, &device);
      const POINT at = LayoutPoint(device.x, device.y);
      if (form.Commands().OpenContextMenu(at.x, at.y, screen.x, screen.y)) return 0;
      break;
    }
    default: break;
  }
  return DefWindowProcW(Window, message, wParam, lParam);
}

}  // namespace toolkit
