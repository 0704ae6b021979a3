// What taking a drawing out of the window does alike on every side: the
// SVG (image/Svg.h), what a side does not make said as a failure; the
// side gives the pixels, PDF, the clipboard and the printer.
#include "toolkit/Export.h"

#include "image/Svg.h"
#include "runtime/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {

bool Renders(image::ImageFormat format) { return format != image::ImageFormat::Pdf || kSideFeatures.PdfDocuments; }

std::string RenderImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                        image::ImageFormat format, const std::string& title, double ratio) {
  if (area.Empty()) throw rt::Failure("Cannot make the image of an empty area");
  if (format == image::ImageFormat::Svg) return image::SvgDocument(primitives, area, title);
  return RenderPixelsOrPdf(primitives, area, format, title, ratio);
}

void CopyText(const std::string& text) { PutTextOnClipboard(text); }

void CopyImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, const std::string& title,
               double ratio) {
  if (area.Empty()) throw rt::Failure("Cannot make the image of an empty area");
  PutImageOnClipboard(primitives, area, ratio, image::SvgDocument(primitives, area, title));
}

void PrintImage(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                const std::string& title) {
  if (area.Empty()) throw rt::Failure("Cannot make the printout of an empty area");
  PrintOnPaper(primitives, area, title);
}

}  // namespace toolkit
