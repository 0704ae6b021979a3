// The window as data: the thirteen boxes by meaning (their texts, whether
// they are shown, the rule that runs when a and b change), the
// computation state kept from one draw to the next, the plot on the
// window with the numbers it came from, and which of the plot's commands
// are on. The window binds its controls to it; the command line runs it
// with nothing bound; tests run it as it is.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "curves/Sampling.h"
#include "model/BoxDisplay.h"
#include "model/Boxes.h"
#include "model/PlotSurface.h"
#include "model/reading/PlotRecord.h"
#include "model/reading/Trace.h"
#include "model/reading/Zoom.h"

namespace model {

class WindowModel {
 public:
  // The boxes of a fresh window: empty, every one shown but the two
  // results Ymin and Ymax.
  WindowModel();

  // Binds the controls that show the boxes from now on (none: nothing is
  // shown). The display is told of the boxes each later command changed,
  // once at the command's end; what the user types comes back through
  // Typed.
  void Bind(BoxDisplay display) { display_ = std::move(display); }

  std::string Text(Box box) const { return boxes_[IndexOf(box)].Text; }
  bool Visible(Box box) const { return boxes_[IndexOf(box)].Visible; }

  // A command sets a box's text. Equal text: nothing happens. Otherwise
  // the text is replaced and shown, then the box's change rule runs: for a
  // and b, the results shown no longer hold, so they are hidden, and the
  // coefficient boxes are shown when the choice is exactly "1" or "2"
  // (never hidden). No other box has a rule.
  void SetText(Box box, const std::string& text);
  // The user changed a box's text in its control: taken as SetText takes
  // it, without showing it back.
  void Typed(Box box, const std::string& text);
  void SetVisible(Box box, bool visible);

  // "DISEGNA": normalises the choice, fills empty boxes with their
  // defaults, converts the texts with `separator`, samples the chosen
  // curve, shows the extremes and draws the plot on `surface`. Each step
  // runs only if the ones before it succeeded; a failure (ConvertError,
  // ArithmeticFault) ends the command where it happens and nothing is
  // rolled back. The boxes' changes are shown before the plot is begun,
  // or as the failure ends the command. The plot, once it is begun,
  // replaces the plot record: what it drew up to its end or its fault,
  // with the samples and interval it came from.
  void Draw(PlotSurface& surface, std::string_view separator);
  // "Svuota": nothing is plotted any more, and every box is emptied, a and
  // b first, so that their change rule still sees the choice of before.
  // The zooms are forgotten.
  void Clear();

  // A zoom: a and b set to `interval` as a command sets them, then a draw
  // as "DISEGNA" makes it; the a and b of before are kept to go back to.
  // A draw after the user typed into a or b forgets the zooms before it.
  void Zoom(const IntervalTexts& interval, PlotSurface& surface, std::string_view separator);
  // Back: a and b set to what they were before the last zoom, then a
  // draw. False, with nothing done, when there is no zoom to go back from.
  bool ZoomBack(PlotSurface& surface, std::string_view separator);
  // Zooming is on while something is plotted: the plot is what a zoom
  // chooses on.
  bool ZoomOn() const { return plot_.Plotted(); }
  bool ZoomBackOn() const { return plot_.Plotted() && !zooms_.Empty(); }

  // The grid (plot/Grid.h) on the plots drawn from now on, or not (off
  // at the start, and for the command line without --grid). The plot on
  // the window, if any, is drawn again on `surface` with it or without,
  // where it lies: the same samples, to its end or to the same fault.
  void SetGridShown(bool shown) { gridShown_ = shown; }
  void SetGridShown(bool shown, PlotSurface& surface, std::string_view separator);
  bool GridShown() const { return gridShown_; }

  // Following the curve (Trace.h) on the plot on the window: on while it
  // offers a sample; a draw, "Svuota" and a change of a or b end it.
  bool TraceOn() const { return OfferedSamples(plot_) > 0; }
  Trace& Following() { return trace_; }
  const Trace& Following() const { return trace_; }

  // The plot's commands (copy, save, print, the coordinates) are on while
  // something is plotted; the values' commands once a plot ran to its end.
  bool PlotCommandsOn() const { return plot_.Plotted(); }
  bool ValueCommandsOn() const { return plot_.HasValues(); }

  // Coefficients, interval, step, sample tables and extremes: zero at the
  // start, kept from one command to the next.
  const curves::CurveState& State() const { return state_; }
  // The plot on the window, emptied by Clear.
  const PlotRecord& Plot() const { return plot_; }

 private:
  struct BoxState {
    std::string Text;
    bool Visible = true;
  };

  // A command of the model: while one runs, the boxes it changes are
  // marked; when the outermost ends, however it ends, they are shown.
  class Command;

  // The change rule of `box` (a and b have one), once its text changed.
  void RunChangeRule(Box box);
  // The boxes whose text or visibility changed, to the display at once.
  void ShowChanges();
  // "DISEGNA", after setting a and b to `interval` if one is given.
  void DrawWith(const IntervalTexts* interval, PlotSurface& surface, std::string_view separator);

  std::array<BoxState, kBoxes.size()> boxes_;
  std::array<bool, kBoxes.size()> toShow_{};  // changed and not shown yet
  int commands_ = 0;                          // how many commands are running, one inside another
  BoxDisplay display_;
  curves::CurveState state_;
  PlotRecord plot_;
  ZoomHistory zooms_;
  Trace trace_;
  bool gridShown_ = false;
  bool intervalTyped_ = false;  // the user typed into a or b since the last draw
};

}  // namespace model
