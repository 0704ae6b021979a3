/*
 * Fits a frame to an area by shrinking first and moving second.
 */
#include "toolkit/logic/WindowPlacement.h"

#include <algorithm>

namespace toolkit {

TBounds FitToScreen(const TBounds& laidOut, const TBounds& available) {
  if (available.Width <= 0 || available.Height <= 0) return laidOut;
  TBounds fitted = laidOut;
  fitted.Width = std::min(laidOut.Width, available.Width);
  fitted.Height = std::min(laidOut.Height, available.Height);
  // The shrunk width keeps the right-hand limit from falling left of the area. Left 900, width
  // 300, area 0 to 1000: min(900, 700) gives 700.
  fitted.Left = std::max(std::min(laidOut.Left, available.Left + available.Width - fitted.Width), available.Left);
  fitted.Top = std::max(std::min(laidOut.Top, available.Top + available.Height - fitted.Height), available.Top);
  return fitted;
}

}  // namespace toolkit
