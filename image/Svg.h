// A drawing as an SVG document, made without a window system: the
// drawing's own coordinates at one unit a pixel (96 to the inch), each
// rectangle a rect and each run of joined lines of one colour a polyline,
// as the window's SVG exports have them.
#pragma once

#include <span>
#include <string>

#include "canvas/Recording.h"

namespace image {

std::string SvgDocument(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                        const std::string& title);

}  // namespace image
