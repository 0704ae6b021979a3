/*
 * Keeps painted primitives in runs of equal placement, oldest first, so that going through the
 * runs in order repeats the painting. RetainingCanvas takes the placement afresh for each
 * primitive, stores it and reports the content area changed.
 */
#include "toolkit/logic/RetainedDrawing.h"

#include <algorithm>

namespace toolkit {
namespace {

// Rectangles that don't meet give crossed edges, which Add tests for with Empty().
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

PixelRect Moved(const PixelRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Where a primitive may have painted in the content.
PixelRect PaintedInContent(const canvas::Primitive& primitive, const Placement& where) {
  return Intersection(Moved(PaintedBounds(primitive), where.Dx, where.Dy), where.Clip);
}

}  // namespace

PixelRect CoveredArea(const canvas::Primitive& p) {
  if (p.kind != canvas::Primitive::Rectangle) return {};
  const PixelRect painted = PaintedBounds(p);
  // Corners may come in either order. With x1 == x2 or y1 == y2 there is no interior, so the
  // rectangle counts as covering nothing.
  const bool solid = std::max(p.x1, p.x2) > std::min(p.x1, p.x2) && std::max(p.y1, p.y2) > std::min(p.y1, p.y2);
  return solid ? painted : PixelRect{};
}

PixelRect RetainedDrawing::Add(const canvas::Primitive& primitive, const Placement& where) {
  const PixelRect painted = PaintedInContent(primitive, where);
  if (painted.Empty()) return {};
  // Clipped because nothing was painted outside the visible area: what is kept there must survive.
  const PixelRect cover = Intersection(Moved(CoveredArea(primitive), where.Dx, where.Dy), where.Clip);
  // Must precede the push: a solid rectangle lies inside its own cover and would be dropped too.
  if (!cover.Empty()) DropCovered(cover);
  // Only the last run may grow. Joining an earlier run of the same placement would put the
  // primitive beneath later ones.
  if (runs_.empty() || !(runs_.back().Where == where)) runs_.push_back({where, {}});
  runs_.back().Primitives.push_back(primitive);
  return painted;
}

void RetainedDrawing::DropCovered(const PixelRect& cover) {
  for (Run& run : runs_) {
    auto& primitives = run.Primitives;
    primitives.erase(
        std::remove_if(primitives.begin(), primitives.end(),
                       [&](const canvas::Primitive& p) { return Inside(PaintedInContent(p, run.Where), cover); }),
        primitives.end());
  }
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const Run& run) { return run.Primitives.empty(); }),
              runs_.end());
  // Capacity follows what is kept, so memory shrinks with it.
  for (Run& run : runs_)
    if (run.Primitives.capacity() > 2 * run.Primitives.size() + 16) run.Primitives.shrink_to_fit();
}

std::size_t RetainedDrawing::Size() const {
  std::size_t size = 0;
  for (const Run& run : runs_) size += run.Primitives.size();
  return size;
}

void RetainingCanvas::Add(const canvas::Primitive& primitive) {
  const PixelRect changed = retained_.Add(primitive, placement_());
  // Comes after the primitive is kept, so a repaint made from the callback already includes it.
  if (!changed.Empty()) changed_(changed);
}

}  // namespace toolkit
