// Printing a drawing on a printer already set up (a dialog's choice, or a
// PDF file for tests).
#pragma once

#include <QPrinter>
#include <span>

#include "canvas/Recording.h"

namespace toolkit {

// One page; the drawing is scaled to fill the page at its own aspect
// ratio and centred.
void PrintOn(QPrinter& printer, std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area);

}  // namespace toolkit
