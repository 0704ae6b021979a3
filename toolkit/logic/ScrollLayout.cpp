/*
 * Settles which scroll bars are shown, and the inverse: the viewport that leaves a wanted client
 * area.
 */
#include "toolkit/logic/ScrollLayout.h"

#include <algorithm>

namespace toolkit {

ScrollLayout LayOutScrolling(int viewportWidth, int viewportHeight, int rangeX, int rangeY, int barWidth,
                             int barHeight) {
  ScrollLayout layout;
  layout.Horizontal = rangeX > viewportWidth;
  layout.Vertical = rangeY > viewportHeight - (layout.Horizontal ? barHeight : 0);
  // A vertical bar can force the horizontal one. Viewport 100 x 100, range 95 x 120, bars 16: 120
  // > 100, then 95 > 84, so both show and the client is 84 x 84. No third test is needed, as
  // Vertical already holds here.
  layout.Horizontal = layout.Horizontal || (layout.Vertical && rangeX > viewportWidth - barWidth);
  layout.ClientWidth = viewportWidth - (layout.Vertical ? barWidth : 0);
  layout.ClientHeight = viewportHeight - (layout.Horizontal ? barHeight : 0);
  layout.ContentWidth = std::max(rangeX, layout.ClientWidth);
  layout.ContentHeight = std::max(rangeY, layout.ClientHeight);
  return layout;
}

ViewportSize ViewportForClient(int clientWidth, int clientHeight, int rangeX, int rangeY, int barWidth, int barHeight) {
  return {clientWidth + (rangeY > clientHeight ? barWidth : 0), clientHeight + (rangeX > clientWidth ? barHeight : 0)};
}

}  // namespace toolkit
