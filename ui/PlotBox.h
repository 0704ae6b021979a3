// The plot box as the window's concerns see it: where it lies in the
// window's content, what the pointer is over, and the client area as a
// draw's surface.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "canvas/Canvas.h"
#include "model/PlotSurface.h"
#include "model/reading/PlotCoordinates.h"
#include "model/reading/PlotRecord.h"
#include "toolkit/TForm.h"

namespace ui {

// The plot's frame in the form's content: the last plot's, or where the
// next would go.
canvas::PixelRect PlotFrameInContent(const toolkit::TForm& form, const model::PlotRecord& plot);
// The client point (x, y) lies inside that frame.
bool OnPlotFrame(const toolkit::TForm& form, const model::PlotRecord& plot, int x, int y);
// The plot's point under the client point (x, y), where values map.
std::optional<model::PlotPoint> PlotPointAt(const toolkit::TForm& form, const model::PlotRecord& plot, int x, int y);

// The form's client area as a draw sees it.
class FormSurface : public model::PlotSurface {
 public:
  explicit FormSurface(toolkit::TForm& form) : form_(form) {}
  canvas::Canvas& Canvas() override { return form_.Canvas(); }
  int ClientWidth() const override { return form_.ClientWidth(); }
  int ClientHeight() const override { return form_.ClientHeight(); }
  int OriginX() const override { return form_.ScrollX(); }
  int OriginY() const override { return form_.ScrollY(); }

 private:
  toolkit::TForm& form_;
};

// A draw on a surface with the separator, and what makes one as
// "DISEGNA" does (the plot's commands set, the outcome said after it).
using PlotDraw = std::function<void(model::PlotSurface& surface, std::string_view separator)>;
using PlotDrawer = std::function<void(const PlotDraw& draw)>;

}  // namespace ui
