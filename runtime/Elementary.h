// Sine, cosine, exponential and rounding of the numeric environment.
//
// Each comes in two overloads that compute identical bits:
//   - on ExtReal: checked, throws ArithmeticFault at the faulting step;
//   - on the raw number (Unit.h): the fault flags stay up for a later
//     status read (the fast path of the curve routines, see
//     curves/Curves.cpp).
#pragma once

#include <cstdint>

#include "runtime/ExtReal.h"
#include "runtime/Unit.h"

namespace rt {

// log2(e) rounded to the nearest ExtReal (exact value ...F0BB.BE87).
inline constexpr Raw kLog2E = 0xB.8AA3B295C17F0BCp-3L;

// ---- sine and cosine: the processor's fsin and fcos ----
// For |x| >= 2^63 the instruction leaves x unchanged with C2 set; such an
// argument yields 0.

namespace detail {
// The instruction's result, or 0 where it left an out-of-range operand.
template <rt::Raw (*Instruction)(rt::Raw, std::uint16_t&)>
inline rt::Raw Trig(rt::Raw x) {
  std::uint16_t sw;
  const rt::Raw r = Instruction(x, sw);
  return (sw & unit::kC2) ? rt::Raw(0) : r;
}
template <rt::Raw (*Checked)(rt::Raw, std::uint16_t&)>
inline ExtReal Trig(ExtReal x) {
  std::uint16_t sw;
  const rt::Raw r = Checked(x.value(), sw);
  if (sw & unit::kFaultFlags) [[unlikely]]
    RaiseFault(sw);
  return (sw & unit::kC2) ? ExtReal(0) : ExtReal(r);
}
}  // namespace detail

inline Raw Sin(Raw x) { return detail::Trig<unit::RawSin>(x); }
inline Raw Cos(Raw x) { return detail::Trig<unit::RawCos>(x); }
inline ExtReal Sin(ExtReal x) { return detail::Trig<unit::CheckedSin>(x); }
inline ExtReal Cos(ExtReal x) { return detail::Trig<unit::CheckedCos>(x); }

// ---- the steps of the exponential ----

inline Raw RoundIntegral(Raw x) { return unit::RawRoundIntegral(x); }
inline Raw Pow2(Raw n) { return unit::RawPow2(n); }
inline Raw Exp2m1(Raw f) { return unit::RawExp2m1(f); }

namespace detail {
template <Raw (*Op)(Raw, std::uint16_t&)>
inline ExtReal CheckUnary(ExtReal x) {
  std::uint16_t sw;
  const Raw r = Op(x.value(), sw);
  if (sw & unit::kFaultFlags) [[unlikely]]
    RaiseFault(sw);
  return ExtReal(r);
}
}  // namespace detail

inline ExtReal RoundIntegral(ExtReal x) { return detail::CheckUnary<unit::CheckedRoundIntegral>(x); }
inline ExtReal Pow2(ExtReal n) { return detail::CheckUnary<unit::CheckedPow2>(n); }
inline ExtReal Exp2m1(ExtReal f) { return detail::CheckUnary<unit::CheckedExp2m1>(f); }

// exp(y), built in this order:
//   k := y * log2(e); n := k rounded to nearest, ties to even; f := k - n
//   (exact, |f| <= 1/2); P := 2^n scaled from 1.0; g := (2^f - 1) + 1;
//   result := g * P.
// Rounding k before the split costs up to a few ulps against a correctly
// rounded exponential. P is formed on its own, so the function overflows
// as soon as n exceeds 16383 (the largest binary exponent), slightly
// before the true result leaves the range; for very negative y, P and the
// result underflow silently to a denormal or 0.
template <class Real>
inline Real Exp(Real y) {
  const Real k = y * Real(kLog2E);
  const Real n = RoundIntegral(k);
  const Real f = k - n;
  const Real p = Pow2(n);
  const Real g = Exp2m1(f) + Real(1.0L);
  return g * p;
}

// Rounds to the nearest 32-bit integer, ties to even; a value outside the
// 32-bit range is an invalid operation. The raw form leaves the flag up.
inline std::int32_t RoundToInt32(Raw x) { return unit::RawToInt32(x); }
inline std::int32_t RoundToInt32(ExtReal x) {
  std::uint16_t sw;
  const std::int32_t i = unit::CheckedToInt32(x.value(), sw);
  if (sw & unit::kFaultFlags) [[unlikely]]
    RaiseFault(sw);
  return i;
}

}  // namespace rt
