// Taking a drawing out of the window: images and documents (PNG, SVG,
// PDF), the clipboard, and the printer. Files are written by Files.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/Recording.h"
#include "image/ImageFormat.h"

namespace toolkit {

// `primitives` (in client coordinates) painted into `area` of the same
// coordinates: a PNG with the very pixels the window paints on a screen of
// device pixel ratio `ratio` (area times ratio pixels, lines as wide as
// the ratio, the ratio recorded as the resolution), or an SVG or PDF of
// true vector paths (joined lines as polylines), one page of the area's
// size. `title` names the document. Throws rt::Failure when the image
// cannot be made.
std::string RenderImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                        image::ImageFormat format, const std::string& title, double ratio = 1);

// Whether `format` is made on this system (see SideFeatures: Windows
// leaves PDF to the system's own PDF printer).
bool Renders(image::ImageFormat format);

// Puts text on the clipboard.
void CopyText(const std::string& text);
// Puts the drawing on the clipboard as an image (PNG, at the device pixel
// ratio `ratio`, as RenderImage makes it), with SVG as a second format.
void CopyImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, const std::string& title,
               double ratio = 1);

// The print dialog, then the drawing on one page, scaled to fill it at its
// own aspect ratio. Nothing happens when the dialog is cancelled.
void PrintImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, const std::string& title);

}  // namespace toolkit
