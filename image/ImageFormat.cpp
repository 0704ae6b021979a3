/*
 * Maps file names to formats and formats to suffixes; the lookup compares with what SuffixOf
 * returns, so both directions share one list of spellings.
 */
#include "image/ImageFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace image {

std::optional<ImageFormat> ImageFormatOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string suffix(fileName.substr(dot));
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
  // "plot.v2.PNG" becomes ".png" here.
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
  for (ImageFormat format : {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf})
    if (suffix == SuffixOf(format)) return format;
  return std::nullopt;
}

std::string_view SuffixOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png: return ".png";
    case ImageFormat::Svg: return ".svg";
    case ImageFormat::Pdf: return ".pdf";
  }
  return ".png";
}

}  // namespace image
