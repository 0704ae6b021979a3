// Paints primitives with a QPainter: the one way the toolkit turns a
// drawing into pixels or paths, for the window, images, SVG, PDF and the
// printer alike.
#pragma once

#include <QPainter>
#include <span>

#include "canvas/Recording.h"

namespace toolkit {

enum class ReplayStyle {
  Pixels,  // every line on its own, as the window shows it
  Paths,   // joined lines as one polyline: true vector paths
};

// The pen of every primitive: one pixel wide whatever the scale, solid;
// a square cap paints a line's end pixels whatever its direction.
QPen PrimitivePen(canvas::TColor color);

// Paints `primitives` in order, in the painter's coordinates. Anti-aliasing
// is left off.
void Replay(QPainter& painter, std::span<const canvas::Primitive> primitives, ReplayStyle style);

}  // namespace toolkit
