// What the software core's operations share: the exact value of an
// operand and the one rounding of an exact (or sticky) result to the
// format, with the unit's overflow, underflow and inexact flags.
#pragma once

#include <bit>
#include <cstdint>

#include "runtime/soft/Format.h"

namespace rt::soft {

__extension__ typedef unsigned __int128 U128;  // GCC and Clang on 64-bit targets and wasm32
__extension__ typedef __int128 I128;

inline int CountLeadingZeros(U128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// A finite, nonzero value: Significand x 2^(Exponent - 63), the
// significand's bit 63 set (a denormal is normalized here).
struct Unpacked {
  bool Negative = false;
  int Exponent = 0;
  std::uint64_t Significand = 0;
};
Unpacked Unpack(Float80 x);

// sig x 2^(exponent - 127) rounded to the nearest Float80, ties to even;
// bit 0 of `sig` may be a sticky bit (set for any nonzero bits below it),
// so it must lie at least two bits below the rounding position. `sig`
// need not be normalized.
Float80 Round(bool negative, int exponent, U128 sig, std::uint16_t& status);

// What an operation of one operand gives for a NaN: the NaN quieted, an
// invalid operation where it was signalling.
Float80 NaNOperand(Float80 x, std::uint16_t& status);

}  // namespace rt::soft
