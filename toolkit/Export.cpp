// What taking a drawing out of the window does alike on every side.
#include "toolkit/Export.h"

#include "toolkit/Side.h"

namespace toolkit {

bool Renders(image::ImageFormat format) { return format != image::ImageFormat::Pdf || kSideFeatures.PdfDocuments; }

}  // namespace toolkit
