// ExtReal: the 80-bit x87 extended real, with checked arithmetic.
//
// Every operator runs one operation of the numeric core (Unit.h: the x87
// unit, one instruction followed by a status read in the same asm block,
// or the software core) and looks at its status; a fault flag is confirmed
// by running the operation again between a flag clear and a status read.
// An invalid operation, a division of a nonzero value by zero or an
// overflow throws ArithmeticFault at that operation. Underflow, denormal
// operands and inexact results are silent.
#pragma once

#include <cstdint>

#include "runtime/Failure.h"
#include "runtime/Unit.h"

namespace rt {

class ExtReal {
 public:
  constexpr ExtReal() = default;
  constexpr ExtReal(Raw v) : v_(v) {}  // NOLINT: implicit by design
#if defined(GRAFICI_CORE_SOFTWARE)
  // A constant (exact in 64 bits), and an integer, as the x87 core takes them.
  consteval ExtReal(long double v) : v_(v) {}  // NOLINT: implicit by design
  constexpr ExtReal(int i) : v_(i) {}          // NOLINT: implicit by design
#endif

  constexpr Raw value() const { return v_; }

  friend ExtReal operator+(ExtReal a, ExtReal b) { return Check<unit::StatusAdd, unit::CheckedAdd>(a, b); }
  friend ExtReal operator-(ExtReal a, ExtReal b) { return Check<unit::StatusSub, unit::CheckedSub>(a, b); }
  friend ExtReal operator*(ExtReal a, ExtReal b) { return Check<unit::StatusMul, unit::CheckedMul>(a, b); }
  friend ExtReal operator/(ExtReal a, ExtReal b) { return Check<unit::StatusDiv, unit::CheckedDiv>(a, b); }

  // Sign change never faults.
  friend constexpr ExtReal operator-(ExtReal a) { return ExtReal(-a.v_); }

  // No NaN ever reaches a comparison, so plain ordered compares do.
  friend constexpr bool operator==(ExtReal a, ExtReal b) { return a.v_ == b.v_; }
  friend constexpr bool operator<(ExtReal a, ExtReal b) { return a.v_ < b.v_; }
  friend constexpr bool operator>(ExtReal a, ExtReal b) { return a.v_ > b.v_; }
  friend constexpr bool operator<=(ExtReal a, ExtReal b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>=(ExtReal a, ExtReal b) { return a.v_ >= b.v_; }

 private:
  using Op = Raw (*)(Raw, Raw, std::uint16_t&);
  template <Op status, Op checked>
  static ExtReal Check(ExtReal a, ExtReal b) {
    std::uint16_t sw;
    Raw r = status(a.v_, b.v_, sw);
    if (sw & unit::kFaultFlags) [[unlikely]] {
      r = checked(a.v_, b.v_, sw);  // this operation's own flags
      if (sw & unit::kFaultFlags) RaiseFault(sw);
    }
    return ExtReal(r);
  }

  Raw v_{};
};

static_assert(sizeof(ExtReal) == 16 || sizeof(ExtReal) == 10, "an 80-bit extended real expected");

}  // namespace rt
