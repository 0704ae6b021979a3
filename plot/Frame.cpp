/*
 * Derives the plot's rectangles from the client size and has the canvas code measure the frame.
 */
#include "plot/Frame.h"

namespace plot {

PlotFrame PlotFrameFor(std::int32_t clientWidth, std::int32_t clientHeight) {
  // Nothing is clamped: a client 165 wide gives Left 160 and Right 160, an empty box.
  const canvas::PixelRect box{kPlotLeft, kPlotTop, clientWidth - kPlotRightMargin, clientHeight - kPlotBottomMargin};
  return {box, {box.Left - 2, box.Top - 2, box.Right + 2, box.Bottom + 2}};
}

canvas::PixelRect PlotFrame::Painted() const {
  canvas::Primitive frame;
  frame.kind = canvas::Primitive::Rectangle;
  frame.x1 = Outline.Left;
  frame.y1 = Outline.Top;
  frame.x2 = Outline.Right;
  frame.y2 = Outline.Bottom;
  return canvas::PaintedBounds(frame);
}

}  // namespace plot
