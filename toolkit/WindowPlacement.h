// Where a window goes on the screen: the laid-out outer frame, moved and
// shrunk as little as needed to lie inside the screen's available area.
#pragma once

namespace toolkit {

struct ScreenRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// `laidOut` is the outer frame as the layout gives it. A frame larger
// than `available` is shrunk to it; then it is moved, if it must, so that
// its right and bottom edges and then its left and top edges lie inside.
ScreenRect FitToScreen(const ScreenRect& laidOut, const ScreenRect& available);

}  // namespace toolkit
