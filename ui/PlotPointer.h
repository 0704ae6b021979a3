// Choosing the interval on the plot: a drag across the plot box chooses
// it, one with Shift or the middle button moves it, the wheel over it
// zooms around the abscissa under the pointer; and the zoom's commands.
#pragma once

#include <functional>
#include <optional>

#include "model/WindowModel.h"
#include "model/reading/Zoom.h"
#include "runtime/Unit.h"
#include "toolkit/TForm.h"
#include "ui/PlotBox.h"

namespace ui {

class PlotPointer {
 public:
  // What the pointer does beside choosing the interval: a press beside
  // the plot box, and the pointer moving over the client area.
  struct Beside {
    std::function<void()> Pressed;
    std::function<void(int x, int y)> Hovered;
  };

  PlotPointer(toolkit::TForm& form, model::WindowModel& model, PlotDrawer draw, Beside beside);
  // Takes the form's pointer.
  void Attach();

  // A zoom to `interval`, if there is one.
  void ZoomTo(const std::optional<model::IntervalTexts>& interval);
  // The interval scaled by `factor` around the abscissa `centre`.
  void ZoomAround(rt::Raw centre, rt::Raw factor);
  // "Ingrandisci", "Riduci": around the interval's middle.
  void ZoomIn();
  void ZoomOut();
  // "Indietro": the interval before the last zoom.
  void ZoomBack();
  // "Sposta a sinistra", "Sposta a destra": a tenth of the span (-1 or +1).
  void Move(int direction);

 private:
  bool Pressed(int x, int y, toolkit::TDrag kind);
  void Dragged(int x);
  void Released(int x);
  bool Wheel(int x, int y, int delta);

  toolkit::TForm& form_;
  model::WindowModel& model_;
  PlotDrawer draw_;
  Beside beside_;
  int dragStart_ = 0;  // where a drag on the plot began, in the content
  toolkit::TDrag dragKind_ = toolkit::TDrag::Select;
};

}  // namespace ui
