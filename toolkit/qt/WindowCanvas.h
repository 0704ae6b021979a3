// The canvas on a form's client area. What it paints is kept (see
// RetainedDrawing) in content coordinates, offset by the scroll position
// of the moment and clipped to the visible client area, so it scrolls with
// the content and survives exposure until the form erases it.
#pragma once

#include <QPainter>

#include "canvas/Recording.h"
#include "toolkit/logic/RetainedDrawing.h"

namespace toolkit {

class ScrollWindow;

class WindowCanvas : public canvas::Recorder {
 public:
  explicit WindowCanvas(ScrollWindow& window) : window_(window) {}

  // Forgets everything painted.
  void Erase() { retained_.Clear(); }
  // Paints what is kept onto the content's painter.
  void PaintRetained(QPainter& painter) const;
  const RetainedDrawing& Retained() const { return retained_; }

 protected:
  void Add(const canvas::Primitive& primitive) override;

 private:
  ScrollWindow& window_;
  RetainedDrawing retained_;
};

}  // namespace toolkit
