// What the window holds besides the texts of its boxes: the computation
// state kept from one draw to the next, the plot on the window with the
// numbers it came from, and which of the plot's commands are on. The
// window and the command line run their commands on it, reaching the
// boxes by meaning through a DrawView.
#pragma once

#include <string_view>

#include "curves/Sampling.h"
#include "ui/DrawCommand.h"
#include "ui/PlotRecord.h"

namespace ui {

class WindowModel {
 public:
  // "DISEGNA" over the boxes of `view` (see RunDrawCommand).
  void Draw(DrawView& view, std::string_view separator) { RunDrawCommand(view, state_, separator, plot_); }
  // "Svuota" as far as the plot goes: nothing is plotted any more.
  void ClearPlot() { plot_.Clear(); }

  // The plot's commands (copy, save, print, the coordinates) are on while
  // something is plotted; the values' commands once a plot ran to its end.
  bool PlotCommandsOn() const { return plot_.Plotted(); }
  bool ValueCommandsOn() const { return plot_.HasValues(); }

  // Coefficients, interval, step, sample tables and extremes: zero at the
  // start, kept from one command to the next.
  const curves::CurveState& State() const { return state_; }
  // The plot on the window, emptied by ClearPlot.
  const PlotRecord& Plot() const { return plot_; }

 private:
  curves::CurveState state_;
  PlotRecord plot_;
};

}  // namespace ui
