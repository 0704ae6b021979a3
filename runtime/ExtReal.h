// ExtReal: the 80-bit x87 extended real, with checked arithmetic.
//
// Every operator runs as one x87 instruction followed by a status read in
// the same asm block (see X87.h); a fault flag is confirmed by running the
// instruction again between a flag clear and a status read. An invalid
// operation, a division of a nonzero value by zero or an overflow throws
// ArithmeticFault at that operation. Underflow, denormal operands and
// inexact results are silent.
#pragma once

#include <cstdint>

#include "runtime/Failure.h"
#include "runtime/X87.h"

namespace rt {

class ExtReal {
 public:
  constexpr ExtReal() = default;
  constexpr ExtReal(long double v) : v_(v) {}  // NOLINT: implicit by design

  constexpr long double value() const { return v_; }

  friend ExtReal operator+(ExtReal a, ExtReal b) { return Check<x87::StatusAdd, x87::CheckedAdd>(a, b); }
  friend ExtReal operator-(ExtReal a, ExtReal b) { return Check<x87::StatusSub, x87::CheckedSub>(a, b); }
  friend ExtReal operator*(ExtReal a, ExtReal b) { return Check<x87::StatusMul, x87::CheckedMul>(a, b); }
  friend ExtReal operator/(ExtReal a, ExtReal b) { return Check<x87::StatusDiv, x87::CheckedDiv>(a, b); }

  // Sign change never faults.
  friend constexpr ExtReal operator-(ExtReal a) { return ExtReal(-a.v_); }

  // No NaN ever reaches a comparison, so plain ordered compares do.
  friend constexpr bool operator==(ExtReal a, ExtReal b) { return a.v_ == b.v_; }
  friend constexpr bool operator<(ExtReal a, ExtReal b) { return a.v_ < b.v_; }
  friend constexpr bool operator>(ExtReal a, ExtReal b) { return a.v_ > b.v_; }
  friend constexpr bool operator<=(ExtReal a, ExtReal b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>=(ExtReal a, ExtReal b) { return a.v_ >= b.v_; }

 private:
  using Op = long double (*)(long double, long double, std::uint16_t&);
  template <Op status, Op checked>
  static ExtReal Check(ExtReal a, ExtReal b) {
    std::uint16_t sw;
    long double r = status(a.v_, b.v_, sw);
    if (sw & x87::kFaultFlags) [[unlikely]] {
      r = checked(a.v_, b.v_, sw);  // this operation's own flags
      if (sw & x87::kFaultFlags) RaiseFault(sw);
    }
    return ExtReal(r);
  }

  long double v_ = 0.0L;
};

static_assert(sizeof(long double) == 16 && sizeof(ExtReal) == 16, "x87 extended real expected");

}  // namespace rt
