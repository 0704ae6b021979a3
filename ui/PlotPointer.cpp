/*
 * Turns pointer gestures and zoom commands into new intervals for the plot. A press on the plot
 * stores the drag's start and kind, which the later drag and release read. Drags, wheel and
 * commands end in ZoomTo, which drops a missing interval or a zoom that is not on and otherwise
 * draws through draw_; ZoomBack has its own check and draw.
 */
#include "ui/PlotPointer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "toolkit/TApplication.h"

namespace ui {

PlotPointer::PlotPointer(toolkit::TForm& form, model::WindowModel& model, PlotDrawer draw, Beside beside)
    : form_(form), model_(model), draw_(std::move(draw)), beside_(std::move(beside)) {}

void PlotPointer::Attach() {
  // The handlers capture this, so the object must stay where it is for as long as the form can
  // call them.
  toolkit::TPointer pointer;
  pointer.OnPress = [this](int x, int y, toolkit::TDrag kind) { return Pressed(x, y, kind); };
  pointer.OnDrag = [this](int x, int) { Dragged(x); };
  pointer.OnRelease = [this](int x, int) { Released(x); };
  pointer.OnCancel = [this] { form_.ShowBand({}); };
  pointer.OnHover = [this](int x, int y) { beside_.Hovered(x, y); };
  pointer.OnWheel = [this](int x, int y, int delta) { return Wheel(x, y, delta); };
  form_.SetPointer(std::move(pointer));
}

void PlotPointer::ZoomTo(const std::optional<model::IntervalTexts>& interval) {
  if (!interval || !model_.ZoomOn()) return;
  draw_([&](model::PlotSurface& surface, std::string_view separator) { model_.Zoom(*interval, surface, separator); });
}

void PlotPointer::ZoomAround(rt::Raw centre, rt::Raw factor) {
  ZoomTo(model::ZoomedTexts(model_.Plot(), centre, factor, toolkit::DecimalSeparator()));
}

void PlotPointer::ZoomIn() {
  const model::PlotRecord& plot = model_.Plot();
  // Half the signed span added to A gives the middle in either order: 2 and 6 give 4, and so do 6
  // and 2.
  ZoomAround(plot.A.value() + (plot.B.value() - plot.A.value()) / 2, model::kZoomIn);
}

void PlotPointer::ZoomOut() {
  const model::PlotRecord& plot = model_.Plot();
  ZoomAround(plot.A.value() + (plot.B.value() - plot.A.value()) / 2, model::kZoomOut);
}

void PlotPointer::ZoomBack() {
  if (!model_.ZoomBackOn()) return;
  draw_([this](model::PlotSurface& surface, std::string_view separator) { model_.ZoomBack(surface, separator); });
}

void PlotPointer::Move(int direction) {
  ZoomTo(model::StepTexts(model_.Plot(), direction, toolkit::DecimalSeparator()));
}

bool PlotPointer::Pressed(int x, int y, toolkit::TDrag kind) {
  const bool over = OnPlotFrame(form_, model_.Plot(), x, y);
  // This runs before the zoom check, so a press beside the plot is reported even while zooming is
  // off.
  if (!over) beside_.Pressed();  // a click beside the plot
  if (!model_.ZoomOn() || !over) return false;
  // Kept in content coordinates, so that scrolling during the drag leaves the start on the same
  // point of the plot.
  dragStart_ = x + form_.ScrollX();
  dragKind_ = kind;
  return true;
}

// The band spans the plot box's full height between the two ends, each
// held at the box's edge. A move shows none: its release draws.
void PlotPointer::Dragged(int x) {
  if (dragKind_ == toolkit::TDrag::Move) return;
  const canvas::PixelRect box = PlotFrameInContent(form_, model_.Plot());
  const int end = std::clamp(x + form_.ScrollX(), box.Left, box.Right - 1);
  const int start = std::clamp(dragStart_, box.Left, box.Right - 1);
  // The ends are pixels inside the box, and the added 1 makes the right edge exclusive. In a box
  // from 40 to 400, a drag from 100 to 500 is held at 399 and the band runs from 100 to 400.
  form_.ShowBand({std::min(start, end), box.Top, std::max(start, end) + 1, box.Bottom});
}

void PlotPointer::Released(int x) {
  form_.ShowBand({});
  const std::string separator = toolkit::DecimalSeparator();
  if (dragKind_ == toolkit::TDrag::Move) {
    ZoomTo(model::DraggedTexts(model_.Plot(), x + form_.ScrollX() - dragStart_, separator));
    return;
  }
  const model::PlotPlace& place = model_.Plot().Place;
  // The start is already in content coordinates, whereas x is a client coordinate and needs the
  // scroll.
  ZoomTo(model::SpanTexts(model_.Plot(), place.PlotX(dragStart_), place.PlotXOfClient(x, form_.ScrollX()), separator));
}

bool PlotPointer::Wheel(int x, int y, int delta) {
  if (!model_.ZoomOn() || !OnPlotFrame(form_, model_.Plot(), x, y)) return false;
  const model::PlotRecord& plot = model_.Plot();
  // Without an abscissa under the pointer nothing is zoomed, but the result is still true.
  if (const std::optional<rt::Raw> centre = model::AbscissaAt(plot, plot.Place.PlotXOfClient(x, form_.ScrollX())))
    ZoomAround(*centre, model::WheelFactor(delta));
  return true;
}

}  // namespace ui
