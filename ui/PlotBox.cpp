/*
 * Places the plot box in the window's scrolled content and maps client points to it. A drawn plot
 * keeps the place it was drawn at, while an empty record falls back to a frame laid out from the
 * present scroll and client size.
 */
#include "ui/PlotBox.h"

#include "plot/Plot.h"
#include "ui/PlotExport.h"

namespace ui {

canvas::PixelRect PlotFrameInContent(const toolkit::TForm& form, const model::PlotRecord& plot) {
  const canvas::PixelRect box = PlotArea(plot);
  if (!box.Empty()) return plot.Place.InContent(box);
  // Where the next plot will lie.
  const model::PlotPlace next{form.ScrollX(), form.ScrollY()};
  return next.InContent(plot::PlotFrameFor(form.ClientWidth(), form.ClientHeight()).Painted());
}

bool OnPlotFrame(const toolkit::TForm& form, const model::PlotRecord& plot, int x, int y) {
  const canvas::PixelRect box = PlotFrameInContent(form, plot);
  const int contentX = x + form.ScrollX(), contentY = y + form.ScrollY();  // the pointer's place in the content
  // Right and Bottom are exclusive: a box from 40 to 400 holds 399 but not 400.
  return contentX >= box.Left && contentX < box.Right && contentY >= box.Top && contentY < box.Bottom;
}

std::optional<model::PlotPoint> PlotPointAt(const toolkit::TForm& form, const model::PlotRecord& plot, int x, int y) {
  return model::PointAt(plot, plot.Place.PlotXOfClient(x, form.ScrollX()), plot.Place.PlotYOfClient(y, form.ScrollY()));
}

}  // namespace ui
