// The image and document formats a drawing can be written in.
#pragma once

#include <optional>
#include <string_view>

namespace image {

enum class ImageFormat { Png, Svg, Pdf };

// The format that a file name's suffix asks for (any case), if any.
std::optional<ImageFormat> ImageFormatOf(std::string_view fileName);
// ".png", ".svg", ".pdf".
std::string_view SuffixOf(ImageFormat format);

}  // namespace image
