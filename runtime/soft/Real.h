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

// A long double as the format's nearest value. Where long double is the
// x87's format this is the value itself; where it is wider (a 128-bit
// quad) it is rounded to 64 bits, to nearest: the same number for a value
// exact in 64 bits (the program's constants are written so, in
// hexadecimal), and almost always for any other. The program converts
// constants only, while compiling (Real's constructor); the tests convert
// their own values with it.
constexpr Float80 FromLongDouble(long double v) {
  static_assert(LDBL_MANT_DIG >= 64, "long double must hold 64 bits");
  if (v != v) return kIndefinite;
  const std::uint16_t sign = __builtin_copysignl(1.0L, v) < 0 ? 0x8000 : 0;
  if (v == 0) return Float80::FromBits(sign, 0);
  if (sign) v = -v;
  if (v > LDBL_MAX) return Float80::FromBits(sign | 0x7FFF, 0x8000000000000000);
  int exponent = 0;  // v = [1, 2) x 2^exponent
  for (; v >= 0x1p64L; v /= 0x1p64L) exponent += 64;
  for (; v < 0x1p-64L; v *= 0x1p64L) exponent -= 64;
  for (; v >= 2; v /= 2) ++exponent;
  for (; v < 1; v *= 2) --exponent;
  // 64 bits of it, fewer below the normal range
  int bits = 63;
  int biased = exponent + kExponentBias;
  if (biased < 1) {
    bits += biased - 1;
    biased = 0;
    if (bits < -1) return Float80::FromBits(sign, 0);
  }
  long double scaled = v;
  for (int i = 0; i < bits; ++i) scaled *= 2;
  if (bits < 0) scaled /= 2;
  auto significand = static_cast<std::uint64_t>(scaled);
  const long double rest = scaled - static_cast<long double>(significand);
  if (rest > 0.5L || (rest == 0.5L && (significand & 1))) {
    ++significand;
    if (significand == 0) {  // carried out of 64 bits
      significand = 0x8000000000000000;
      ++biased;
    } else if (biased == 0 && (significand >> 63)) {
      biased = 1;  // rounded up to the smallest normal
    }
  }
  if (biased >= 0x7FFF) return Float80::FromBits(sign | 0x7FFF, 0x8000000000000000);
  return Float80::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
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
  consteval Real(long double v) : bits_(FromLongDouble(v)) {}  // NOLINT: constants, as on the unit
  constexpr Real(int i) : bits_(FromInteger(i)) {}             // NOLINT: exact, as on the unit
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
