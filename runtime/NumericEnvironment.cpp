#include "runtime/NumericEnvironment.h"

#include "runtime/Unit.h"

namespace rt {

void InitNumericEnvironment() {
  unit::ClearFlags();
#if !defined(GRAFICI_CORE_SOFTWARE)
  x87::LoadControlWord(x87::kControlWord);  // the software core has it built in
#endif
}

void ResetNumericEnvironment() { InitNumericEnvironment(); }

}  // namespace rt
