// Checked evaluation of a whole formula at the cost of one status read.
#pragma once

#include "runtime/Unit.h"

namespace rt {

// Runs `fast`, the formula on raw numbers, and reads the status word
// once its result exists (the result is an input of the read, so no
// operation of the formula can move past it). When a fault flag is up, it
// may be the formula's or one left by earlier code: the flags are cleared
// and `checked`, the same formula on ExtReal, runs operation by operation
// and throws at the first fault. Both compute the same bits, so the result
// and the message do not depend on which one ran.
template <class Fast, class Checked>
inline auto EvaluateChecked(Fast fast, Checked checked) -> decltype(checked()) {
  const auto result = fast();
  if (unit::StatusThrough(result) & unit::kFaultFlags) [[unlikely]] {
    unit::ClearFlags();
    return checked();
  }
  return result;
}

}  // namespace rt
