// Taking a drawing out of the window: images and documents (PNG, SVG,
// PDF), files written all or nothing, the clipboard, and the printer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/Recording.h"

namespace toolkit {

enum class ImageFormat { Png, Svg, Pdf };

// The format that a file name's suffix asks for (any case), if any.
std::optional<ImageFormat> ImageFormatOf(std::string_view fileName);
// ".png", ".svg", ".pdf".
std::string_view SuffixOf(ImageFormat format);

// `primitives` (in client coordinates) painted into `area` of the same
// coordinates: a PNG with the very pixels the window paints, or an SVG or
// PDF of true vector paths (joined lines as polylines), one page of the
// area's size. `title` names the document. Throws rt::Failure when the
// image cannot be made.
std::string RenderImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                        ImageFormat format, const std::string& title);

// Writes `contents` to `path` through a temporary file renamed into place,
// so an existing file is never left half-written. Throws rt::Failure
// naming the file and the reason ("Cannot create file "<path>". <reason>").
void SaveFile(const std::string& path, std::string_view contents);

// Puts text on the clipboard.
void CopyText(const std::string& text);
// Puts the drawing on the clipboard as an image (PNG), with SVG as a
// second format.
void CopyImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, const std::string& title);

// The print dialog, then the drawing on one page, scaled to fill it at its
// own aspect ratio. Nothing happens when the dialog is cancelled.
void PrintImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, const std::string& title);

}  // namespace toolkit
