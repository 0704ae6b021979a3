#include "runtime/Failure.h"

#include "runtime/NumericEnvironment.h"
#include "runtime/X87Flags.h"

namespace rt {

const char* FaultMessage(FaultKind kind) noexcept {
  switch (kind) {
    case FaultKind::InvalidOperation: return "Invalid floating point operation";
    case FaultKind::DivisionByZero: return "Floating point division by zero";
    case FaultKind::Overflow: return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

ArithmeticFault::ArithmeticFault(FaultKind kind) : Failure(FaultMessage(kind)), kind_(kind) {}

void RaiseFault(std::uint16_t sw) {
  // The environment is made clean before the fault travels, so the next
  // command starts from the state set at start-up.
  ResetNumericEnvironment();
  if (sw & x87::kInvalid) throw ArithmeticFault(FaultKind::InvalidOperation);
  if (sw & x87::kZeroDivide) throw ArithmeticFault(FaultKind::DivisionByZero);
  throw ArithmeticFault(FaultKind::Overflow);
}

}  // namespace rt
