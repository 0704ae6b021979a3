// The 80-bit extended real computed in software: the x87 unit's format
// (a sign, a 15-bit exponent biased by 16383, a 64-bit significand with
// its integer bit stored) and its arithmetic under the program's control
// word (64-bit significand, round to nearest even, every exception
// masked): the same bits and the same status flags as the unit, on any
// processor. Only 64-bit integers are used, and unsigned __int128 where
// the compiler offers it (GCC and Clang on 64-bit targets and on wasm32).
//
// Each operation ORs its status flags (the unit's bits, X87Flags.h) into
// `status`; nothing is thrown here.
#pragma once

#include <cstdint>

#include "runtime/X87Flags.h"

namespace rt::soft {

struct Float80 {
  std::uint64_t Significand = 0;   // bit 63 is the integer bit
  std::uint16_t SignExponent = 0;  // bit 15 the sign, 14..0 the biased exponent

  static constexpr Float80 FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return Float80{significand, signExponent};
  }
  constexpr bool Negative() const { return (SignExponent & 0x8000) != 0; }
  constexpr int BiasedExponent() const { return SignExponent & 0x7FFF; }
  constexpr bool IsZero() const { return BiasedExponent() == 0 && Significand == 0; }
  constexpr bool IsNaN() const { return BiasedExponent() == 0x7FFF && (Significand << 1) != 0; }
  constexpr bool IsInfinite() const { return BiasedExponent() == 0x7FFF && (Significand << 1) == 0; }
  constexpr Float80 Negated() const { return Float80{Significand, static_cast<std::uint16_t>(SignExponent ^ 0x8000)}; }
  friend constexpr bool operator==(const Float80& a, const Float80& b) = default;  // the same bits
};

inline constexpr int kExponentBias = 16383;
inline constexpr Float80 kZero = Float80::FromBits(0, 0);
inline constexpr Float80 kOne = Float80::FromBits(0x3FFF, 0x8000000000000000);
// The unit's "real indefinite", the result of an invalid operation.
inline constexpr Float80 kIndefinite = Float80::FromBits(0xFFFF, 0xC000000000000000);
inline constexpr Float80 kInfinity = Float80::FromBits(0x7FFF, 0x8000000000000000);

// ---- arithmetic (fadd, fsub, fmul, fdiv) ----
Float80 Add(Float80 a, Float80 b, std::uint16_t& status);
Float80 Sub(Float80 a, Float80 b, std::uint16_t& status);
Float80 Mul(Float80 a, Float80 b, std::uint16_t& status);
Float80 Div(Float80 a, Float80 b, std::uint16_t& status);

// ---- comparisons: ordered, false where either is a NaN; -0 == +0 ----
namespace detail {
// The order of finite and infinite values, as a signed integer.
constexpr std::int64_t OrderKey(Float80 x, std::uint64_t& low) {
  low = x.Significand;
  if (x.IsZero()) return 0;
  // (a pseudo-denormal, exponent 0 with the integer bit set, is worth what
  // exponent 1 is; the unit compares it so)
  const int biased = x.BiasedExponent() == 0 && (x.Significand >> 63) ? 1 : x.BiasedExponent();
  return x.Negative() ? -static_cast<std::int64_t>(biased) - 1 : biased + 1;
}
constexpr int Compare(Float80 a, Float80 b) {  // -1, 0, 1
  std::uint64_t la = 0, lb = 0;
  const std::int64_t ka = OrderKey(a, la), kb = OrderKey(b, lb);
  if (ka != kb) return ka < kb ? -1 : 1;
  if (ka == 0 || la == lb) return 0;
  return (la < lb) == (ka > 0) ? -1 : 1;  // a negative's larger significand is the smaller value
}
}  // namespace detail
constexpr bool Equal(Float80 a, Float80 b) { return !a.IsNaN() && !b.IsNaN() && detail::Compare(a, b) == 0; }
constexpr bool Less(Float80 a, Float80 b) { return !a.IsNaN() && !b.IsNaN() && detail::Compare(a, b) < 0; }
constexpr bool LessEqual(Float80 a, Float80 b) { return !a.IsNaN() && !b.IsNaN() && detail::Compare(a, b) <= 0; }

// ---- conversions and roundings ----
// fistl: to the nearest 32-bit integer, ties to even; out of range or NaN
// is an invalid operation and gives the integer indefinite, INT32_MIN.
std::int32_t ToInt32(Float80 x, std::uint16_t& status);
// frndint: to the nearest integral value, ties to even.
Float80 RoundIntegral(Float80 x, std::uint16_t& status);
// fscale on 1.0: 2^n, n truncated towards zero.
Float80 Pow2(Float80 n, std::uint16_t& status);
// fild: an integer, exactly.
Float80 FromInt64(std::int64_t i);

// ---- the unit's functions, by its documented method ----
// fsin, fcos: the argument reduced by multiples of pi/2 taken with the
// unit's 66-bit pi (0.C90FDAA22168C234C x 2^2), exactly; then the sine or
// cosine of the reduced argument, correctly rounded. An argument of 2^63
// or more is left as it is, with C2 set.
Float80 Sin(Float80 x, std::uint16_t& status);
Float80 Cos(Float80 x, std::uint16_t& status);
// f2xm1: 2^f - 1, correctly rounded, for |f| <= 1.
Float80 Exp2m1(Float80 f, std::uint16_t& status);

}  // namespace rt::soft
