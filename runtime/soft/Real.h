// The software core's raw number: a Float80 with the unit's operators.
// As on the unit, every operation ORs its flags into a sticky status
// word (one per thread) that a later status read collects; nothing
// throws here.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

#include "runtime/soft/Float80.h"

namespace rt::soft {

// The sticky status word of this thread.
inline thread_local std::uint16_t stickyStatus = 0;

// A constant written as a long double literal, converted while compiling.
// Where long double is the x87's format the literal is taken as it is;
// where it is wider (a 128-bit quad) it is rounded to 64 bits, to nearest:
// the same number for a literal exact in 64 bits (the program's constants
// are written so, in hexadecimal), and almost always for any other.
consteval Float80 FromLiteral(long double v) {
  static_assert(LDBL_MANT_DIG >= 64, "long double must hold 64 bits");
  if (v == 0) return Float80::FromBits(__builtin_copysignl(1.0L, v) < 0 ? 0x8000 : 0, 0);
  const bool negative = v < 0;
  if (negative) v = -v;
  if (v > LDBL_MAX) return Float80::FromBits(negative ? 0xFFFF : 0x7FFF, 0x8000000000000000);
  int exponent = 0;
  while (v >= 2) v /= 2, ++exponent;
  while (v < 1) v *= 2, --exponent;
  if (exponent < 1 - kExponentBias) throw "a denormal literal";
  const long double scaled = v * 0x1p63L;
  auto significand = static_cast<std::uint64_t>(scaled);
  const long double rest = scaled - static_cast<long double>(significand);
  if (rest > 0.5L || (rest == 0.5L && (significand & 1))) {
    if (++significand == 0) {
      significand = 0x8000000000000000;
      ++exponent;
    }
  }
  return Float80::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + kExponentBias)),
                           significand);
}

// An integer, exactly (|i| < 2^63).
constexpr Float80 FromInteger(std::int64_t i) {
  if (i == 0) return Float80::FromBits(0, 0);
  const bool negative = i < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
  const int lead = std::countl_zero(magnitude);
  return Float80::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (kExponentBias + 63 - lead)),
                           magnitude << lead);
}

class Real {
 public:
  constexpr Real() = default;
  consteval Real(long double v) : bits_(FromLiteral(v)) {}  // NOLINT: constants, as on the unit
  constexpr Real(int i) : bits_(FromInteger(i)) {}          // NOLINT: exact, as on the unit
  constexpr explicit Real(std::int64_t i) : bits_(FromInteger(i)) {}
  static constexpr Real OfBits(Float80 bits) {
    Real r;
    r.bits_ = bits;
    return r;
  }
  constexpr Float80 Bits() const { return bits_; }

  friend Real operator+(Real a, Real b) { return OfBits(Add(a.bits_, b.bits_, stickyStatus)); }
  friend Real operator-(Real a, Real b) { return OfBits(Sub(a.bits_, b.bits_, stickyStatus)); }
  friend Real operator*(Real a, Real b) { return OfBits(Mul(a.bits_, b.bits_, stickyStatus)); }
  friend Real operator/(Real a, Real b) { return OfBits(Div(a.bits_, b.bits_, stickyStatus)); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }
  friend constexpr Real operator-(Real a) { return OfBits(a.bits_.Negated()); }

  friend constexpr bool operator==(Real a, Real b) { return Equal(a.bits_, b.bits_); }
  friend constexpr bool operator<(Real a, Real b) { return Less(a.bits_, b.bits_); }
  friend constexpr bool operator>(Real a, Real b) { return Less(b.bits_, a.bits_); }
  friend constexpr bool operator<=(Real a, Real b) { return LessEqual(a.bits_, b.bits_); }
  friend constexpr bool operator>=(Real a, Real b) { return LessEqual(b.bits_, a.bits_); }

 private:
  Float80 bits_;
};

}  // namespace rt::soft
