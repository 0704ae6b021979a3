// Scrolling a form's content on Windows: the scroll bars as the content
// asks them, and the content moved with its controls.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "toolkit/TForm.h"
#include "toolkit/logic/ScrollLayout.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {

void TForm::Native::LayOut(TForm& form) {
  if (LayingOut) return;
  LayingOut = true;
  // Which bars the content needs, in device pixels; their positions are in
  // layout pixels, as the scroll position is.
  RECT client{};
  GetClientRect(Window, &client);
  const LONG style = GetWindowLongW(Window, GWL_STYLE);
  const int barWidth = SystemMetricForDpi(SM_CXVSCROLL, Dpi), barHeight = SystemMetricForDpi(SM_CYHSCROLL, Dpi);
  const int viewportWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
  const int viewportHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
  const ScrollLayout layout =
      LayOutScrolling(viewportWidth, viewportHeight, Device(form.FontSized(form.ScrollRangeX())),
                      Device(form.FontSized(form.ScrollRangeY())), barWidth, barHeight);
  // (Each change of the frame costs a new layout of the window: none that
  // changes nothing.)
  if (((style & WS_HSCROLL) != 0) != layout.Horizontal) ShowScrollBar(Window, SB_HORZ, layout.Horizontal);
  if (((style & WS_VSCROLL) != 0) != layout.Vertical) ShowScrollBar(Window, SB_VERT, layout.Vertical);
  const auto inLayout = [this](int device, bool whole) {
    return static_cast<int>(whole ? std::floor(device / Ratio) : std::ceil(device / Ratio));
  };
  // (Where a direction needs no bar, its range is the page: rounded apart,
  // the two would show a bar that scrolls by a pixel.)
  const int pageWidth = inLayout(layout.ClientWidth, true), pageHeight = inLayout(layout.ClientHeight, true);
  const int contentWidth = layout.Horizontal ? std::max(inLayout(layout.ContentWidth, false), pageWidth) : pageWidth;
  const int contentHeight = layout.Vertical ? std::max(inLayout(layout.ContentHeight, false), pageHeight) : pageHeight;
  const int x = std::clamp(ScrollX, 0, std::max(0, contentWidth - pageWidth));
  const int y = std::clamp(ScrollY, 0, std::max(0, contentHeight - pageHeight));
  for (const auto& [bar, range, page, position] :
       {std::tuple{SB_HORZ, contentWidth, pageWidth, x}, std::tuple{SB_VERT, contentHeight, pageHeight, y}}) {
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
  const int dx = Device(x) - Device(ScrollX), dy = Device(y) - Device(ScrollY);
  if (x == ScrollX && y == ScrollY) return;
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

}  // namespace toolkit
