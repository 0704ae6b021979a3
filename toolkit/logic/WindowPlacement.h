// Where a window goes on the screen: the laid-out outer frame, moved and
// shrunk as little as needed to lie inside the screen's available area.
#pragma once

#include "toolkit/logic/Graphics.h"

namespace toolkit {

// `laidOut` is the outer frame as the layout gives it. A frame larger
// than `available` is shrunk to it; then it is moved, if it must, so that
// its right and bottom edges and then its left and top edges lie inside.
TBounds FitToScreen(const TBounds& laidOut, const TBounds& available);

}  // namespace toolkit
