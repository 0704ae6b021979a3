// An image as PNG, made by Windows' own image codecs (WIC): 24 bits a
// pixel. Throws rt::Failure when the codec refuses it.
#pragma once

#include <string>

#include "image/Raster.h"

namespace toolkit {

std::string PngOf(const image::RgbImage& image);

}  // namespace toolkit
