// What a form's canvas has painted, kept as primitives so that the client
// area can be painted again after exposure, scrolling or resizing, with
// memory bounded by what is still to be seen rather than by the window's
// size or the number of draws.
//
// Each primitive is kept with its placement: the scroll position and the
// visible client area (in content coordinates) at the moment it was
// painted. A filled rectangle hides what lies wholly under it, so those
// primitives are dropped when it is added.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "canvas/Recording.h"

namespace toolkit {

using canvas::PixelRect;

// Where primitives in client coordinates land in the content.
struct Placement {
  int Dx = 0, Dy = 0;  // the scroll position: client (0, 0) in content coordinates
  PixelRect Clip;      // the visible client area, in content coordinates
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The pixels a primitive may paint (canvas::PaintedBounds), and those a
// rectangle surely covers with its outline and fill.
using canvas::PaintedBounds;
PixelRect CoveredArea(const canvas::Primitive& primitive);

class RetainedDrawing {
 public:
  // Primitives painted one after the other at one placement.
  struct Run {
    Placement Where;
    std::vector<canvas::Primitive> Primitives;
  };

  // Keeps `primitive` as painted at `where`; returns the content area it
  // may have changed (empty: it painted nothing and is not kept).
  PixelRect Add(const canvas::Primitive& primitive, const Placement& where);
  void Clear() { runs_.clear(); }

  const std::vector<Run>& Runs() const { return runs_; }
  std::size_t Size() const;

 private:
  void DropCovered(const PixelRect& cover);

  std::vector<Run> runs_;
};

// The canvas on a form's client area: what it paints is kept (above) at
// the placement of the moment, and the content area it changed is said,
// to be painted again at once.
class RetainingCanvas final : public canvas::Recorder {
 public:
  RetainingCanvas(std::function<Placement()> placement, std::function<void(const PixelRect& changed)> changed)
      : placement_(std::move(placement)), changed_(std::move(changed)) {}

  const RetainedDrawing& Retained() const { return retained_; }
  // Forgets everything painted.
  void Erase() { retained_.Clear(); }

 protected:
  void Add(const canvas::Primitive& primitive) override;

 private:
  std::function<Placement()> placement_;
  std::function<void(const PixelRect&)> changed_;
  RetainedDrawing retained_;
};

}  // namespace toolkit
