// Choosing the interval on the plot: the pointer's drag, move and wheel,
// and the zoom's commands.
#include <algorithm>
#include <optional>
#include <string>

#include "model/reading/Zoom.h"
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

void TForm1::ZoomTo(const std::optional<model::IntervalTexts>& interval) {
  if (!interval || !model_.ZoomOn()) return;
  DrawBy([&](model::PlotSurface& surface, std::string_view separator) { model_.Zoom(*interval, surface, separator); });
}

void TForm1::ZoomAround(rt::Raw centre, rt::Raw factor) {
  ZoomTo(model::ZoomedTexts(model_.Plot(), centre, factor, toolkit::DecimalSeparator()));
}

void TForm1::ZoomInClick() {
  const model::PlotRecord& plot = model_.Plot();
  ZoomAround(plot.A.value() + (plot.B.value() - plot.A.value()) / 2, model::kZoomIn);
}

void TForm1::ZoomOutClick() {
  const model::PlotRecord& plot = model_.Plot();
  ZoomAround(plot.A.value() + (plot.B.value() - plot.A.value()) / 2, model::kZoomOut);
}

void TForm1::ZoomBackClick() {
  if (!model_.ZoomBackOn()) return;
  DrawBy([this](model::PlotSurface& surface, std::string_view separator) { model_.ZoomBack(surface, separator); });
}

void TForm1::MoveLeftClick() { ZoomTo(model::StepTexts(model_.Plot(), -1, toolkit::DecimalSeparator())); }
void TForm1::MoveRightClick() { ZoomTo(model::StepTexts(model_.Plot(), +1, toolkit::DecimalSeparator())); }

void TForm1::SetUpPointer() {
  toolkit::TPointer pointer;
  pointer.OnPress = [this](int x, int y, toolkit::TDrag kind) { return PressedOnPlot(x, y, kind); };
  pointer.OnDrag = [this](int x, int) { DraggedOnPlot(x); };
  pointer.OnRelease = [this](int x, int) { ReleasedOnPlot(x); };
  pointer.OnCancel = [this] { ShowBand({}); };
  pointer.OnHover = [this](int x, int y) { HoveredOnPlot(x, y); };
  pointer.OnWheel = [this](int x, int y, int delta) { return WheelOnPlot(x, y, delta); };
  SetPointer(std::move(pointer));
}

bool TForm1::PressedOnPlot(int x, int y, toolkit::TDrag kind) {
  const bool over = OverPlotBox(x, y);
  if (Following() && !over) EndFollowing();  // a click beside the plot
  if (!model_.ZoomOn() || !over) return false;
  dragStart_ = x + ScrollX();
  dragKind_ = kind;
  return true;
}

// The band spans the plot box's full height between the two ends, each
// held at the box's edge. A move shows none: its release draws.
void TForm1::DraggedOnPlot(int x) {
  if (dragKind_ == toolkit::TDrag::Move) return;
  const canvas::PixelRect box = PlotBoxInContent();
  const int end = std::clamp(x + ScrollX(), box.Left, box.Right - 1);
  const int start = std::clamp(dragStart_, box.Left, box.Right - 1);
  ShowBand({std::min(start, end), box.Top, std::max(start, end) + 1, box.Bottom});
}

void TForm1::ReleasedOnPlot(int x) {
  ShowBand({});
  const std::string separator = toolkit::DecimalSeparator();
  if (dragKind_ == toolkit::TDrag::Move) {
    ZoomTo(model::DraggedTexts(model_.Plot(), x + ScrollX() - dragStart_, separator));
    return;
  }
  const model::PlotPlace& place = model_.Plot().Place;
  ZoomTo(model::SpanTexts(model_.Plot(), place.PlotX(dragStart_), place.PlotXOfClient(x, ScrollX()), separator));
}

bool TForm1::WheelOnPlot(int x, int y, int delta) {
  if (!model_.ZoomOn() || !OverPlotBox(x, y)) return false;
  const model::PlotRecord& plot = model_.Plot();
  if (const std::optional<rt::Raw> centre = model::AbscissaAt(plot, plot.Place.PlotXOfClient(x, ScrollX())))
    ZoomAround(*centre, model::WheelFactor(delta));
  return true;
}
