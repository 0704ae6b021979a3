// What the pointer does on a form's client area: a drag, a move with no
// button held and the wheel. Coordinates are client coordinates at the
// scroll position of the moment.
#pragma once

#include <functional>

namespace toolkit {

// What a drag is for: a drag with the left button selects; with Shift held,
// or with the middle button, it moves (the content follows the pointer).
enum class TDrag { Select, Move };

struct TPointer {
  // The left or middle button pressed; true takes the press and starts a
  // drag of that kind, which that button's release ends.
  std::function<bool(int x, int y, TDrag kind)> OnPress;
  // The pointer moved during the drag (held at nothing: it may be outside
  // the client area).
  std::function<void(int x, int y)> OnDrag;
  // The button released over the client area: the drag's end.
  std::function<void(int x, int y)> OnRelease;
  // The drag ended otherwise: Escape, a release outside the client area,
  // a modal box over the window (a failure's), the window no longer the
  // active one. It runs even while a failure is being reported.
  std::function<void()> OnCancel;
  // The pointer moved over the client area with no drag going on.
  std::function<void(int x, int y)> OnHover;
  // The wheel turned by `delta` (120 a notch, positive away from the
  // user, a finer wheel in proportion); true takes the turn, which
  // otherwise scrolls the window.
  std::function<bool(int x, int y, int delta)> OnWheel;
};

}  // namespace toolkit
