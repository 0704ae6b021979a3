// An image as PNG, made by Windows' own image codecs (WIC): 24 bits a
// pixel. Throws rt::Failure when the codec refuses it.
#pragma once

#include <string>

#include "toolkit/Raster.h"

namespace toolkit {

std::string PngOf(const RgbImage& image);

}  // namespace toolkit
