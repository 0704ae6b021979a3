/*
 * Clears the x87 flags and loads the control word, at start-up and after faults.
 */
#include "runtime/NumericEnvironment.h"

#include "runtime/X87.h"

namespace rt {

void InitNumericEnvironment() {
  x87::ClearFlags();
  x87::LoadControlWord(x87::kControlWord);
}

void ResetNumericEnvironment() { InitNumericEnvironment(); }

}  // namespace rt
