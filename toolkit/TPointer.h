// What the pointer does on a form's client area: a drag with the left
// button and the wheel. Coordinates are client coordinates at the scroll
// position of the moment.
#pragma once

#include <functional>

namespace toolkit {

struct TPointer {
  // The left button pressed; true takes the press and starts a drag.
  std::function<bool(int x, int y)> OnPress;
  // The pointer moved during the drag (held at nothing: it may be outside
  // the client area).
  std::function<void(int x, int y)> OnDrag;
  // The button released over the client area: the drag's end.
  std::function<void(int x, int y)> OnRelease;
  // The drag ended otherwise: Escape, a release outside the client area,
  // a modal box over the window (a failure's), the window no longer the
  // active one. It runs even while a failure is being reported.
  std::function<void()> OnCancel;
  // The wheel turned by `delta` (120 a notch, positive away from the
  // user, a finer wheel in proportion); true takes the turn, which
  // otherwise scrolls the window.
  std::function<bool(int x, int y, int delta)> OnWheel;
};

}  // namespace toolkit
