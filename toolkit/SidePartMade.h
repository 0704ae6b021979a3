// How a side makes and ends its parts (SidePart.h): included by the
// sides' sources alone, where the parts' types are complete.
#pragma once

#include "toolkit/SidePart.h"

namespace toolkit {

template <class Part>
void SidePartEnd<Part>::operator()(Part* part) const {
  delete part;
}

template <class Part>
SidePart<Part> NewSidePart() {
  return SidePart<Part>(new Part());
}

}  // namespace toolkit
