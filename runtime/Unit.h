// The numeric core the build chose: the x87 unit itself (X87.h) or the
// software core that computes its format and its bits (soft/). Both give
// the same names in rt::unit, over the raw number type rt::Raw: the
// unit's long double, or the software core's Real.
#pragma once

#if defined(GRAFICI_CORE_SOFTWARE)
#include "runtime/soft/Unit.h"
namespace rt {
namespace unit = soft::unit;
using Raw = soft::Real;
inline constexpr bool kSoftwareCore = true;
}  // namespace rt
#else
#include "runtime/X87.h"
namespace rt {
namespace unit = x87;
using Raw = long double;
inline constexpr bool kSoftwareCore = false;
}  // namespace rt
#endif
