// An image as PNG, made by Windows' own image codecs (WIC): 24 bits a
// pixel, the resolution 96 dots per inch times `ratio` (the device pixels
// a pixel of the layout it shows). Throws rt::Failure when the codec
// refuses it.
#pragma once

#include <string>

#include "image/Raster.h"

namespace toolkit {

std::string PngOf(const image::RgbImage& image, double ratio = 1);

}  // namespace toolkit
