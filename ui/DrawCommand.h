// The draw command and the interval edits as plain steps over the boxes
// they read and write, so that the window and the command line run the
// same code and tests can run it without a window.
#pragma once

#include <string>
#include <string_view>

#include "canvas/Canvas.h"
#include "curves/Sampling.h"
#include "ui/Boxes.h"
#include "ui/PlotRecord.h"

namespace ui {

// What the commands need of the window: the texts and visibility of the
// boxes, and the canvas with the client size that the plot is laid out for.
class DrawView {
 public:
  virtual ~DrawView() = default;
  virtual std::string Text(Box box) const = 0;
  // Equal text: nothing happens. Otherwise the text is replaced and the
  // box's change rule (BoxChanged) runs before this returns.
  virtual void SetText(Box box, const std::string& text) = 0;
  virtual void SetVisible(Box box, bool visible) = 0;
  virtual canvas::Canvas& Canvas() = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Where the client origin lies in the window's content: the scroll
  // position, which a plot keeps to map pixels back to values.
  virtual int OriginX() const { return 0; }
  virtual int OriginY() const { return 0; }
};

// "DISEGNA": normalises the choice, fills empty boxes with their
// defaults, converts the texts with `separator`, samples the chosen curve
// into `state`, shows the extremes and draws the plot. Each step runs only
// if the ones before it succeeded; a failure (ConvertError,
// ArithmeticFault) ends the command where it happens and nothing is
// rolled back. The plot, once it is begun, replaces `plot`: what it drew
// up to its end or its fault, with the samples and interval it came from.
void RunDrawCommand(DrawView& view, curves::CurveState& state, std::string_view separator, PlotRecord& plot);

// A change of a box's text. For a and b, the results shown no longer hold:
// they are hidden, and the coefficient boxes shown when the choice is
// exactly "1" or "2" (never hidden). No other box has a rule.
void BoxChanged(DrawView& view, Box box);

}  // namespace ui
