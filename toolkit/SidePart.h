// A side's part of a public class (its Native) is made and ended by the
// side's own code, where its type is complete, so that the shared code
// that holds it need not see it. The side instantiates both for each part
// in one line: template struct SidePartEnd<TForm::Native>; ...
#pragma once

#include <memory>

namespace toolkit {

template <class Part>
struct SidePartEnd {
  void operator()(Part* part) const;
};

template <class Part>
using SidePart = std::unique_ptr<Part, SidePartEnd<Part>>;

template <class Part>
SidePart<Part> NewSidePart();

}  // namespace toolkit
