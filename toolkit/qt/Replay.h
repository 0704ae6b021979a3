// Paints primitives with a QPainter: the one way the toolkit turns a
// drawing into pixels or paths, for the window, images, SVG, PDF and the
// printer alike.
#pragma once

#include <QPainter>
#include <optional>
#include <span>

#include "canvas/Recording.h"

namespace toolkit {

enum class ReplayStyle {
  Pixels,  // every line on its own, as the window shows it
  Paths,   // joined lines as one polyline: true vector paths
};

// The pen of every primitive: `width` device pixels wide whatever the
// painter's scale, solid; a square cap paints a line's end pixels whatever
// its direction.
QPen PrimitivePen(canvas::TColor color, int width = 1);

// The width of a one-pixel line on a device of this pixel ratio: the ratio
// rounded, at least 1.
int LineWidthFor(qreal devicePixelRatio);

// Paints `primitives` in order, in the painter's coordinates. Anti-aliasing
// is left off. As pixels, every line is as wide as the device's pixel
// ratio says (LineWidthFor), so that the drawing looks as it does at 100 %.
// Given `only`, an area in the painter's coordinates, the lines and
// rectangles that paint nothing in it are left out (as pixels: a repaint
// of part of the window).
void Replay(QPainter& painter, std::span<const canvas::Primitive> primitives, ReplayStyle style,
            std::optional<canvas::PixelRect> only = std::nullopt);

}  // namespace toolkit
