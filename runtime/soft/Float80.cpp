#include "runtime/soft/Float80.h"

#include <bit>
#include <utility>

#include "runtime/soft/Rounding.h"

namespace rt::soft {

using x87::kInvalid;
using x87::kPrecision;
using x87::kZeroDivide;

namespace {

// The unit's NaN rule for two operands: a signalling one is an invalid
// operation; of two NaNs the one of the larger significand, quieted.
Float80 NaNResult(Float80 a, Float80 b, std::uint16_t& status) {
  if (IsSignalling(a) || IsSignalling(b)) status |= kInvalid;
  if (a.IsNaN() && b.IsNaN()) {
    const std::uint64_t ma = a.Significand | kQuietBit, mb = b.Significand | kQuietBit;
    if (ma != mb) return Quieted(ma > mb ? a : b);
    return Quieted(a.Negative() ? b : a);  // equal: the positive one
  }
  return Quieted(a.IsNaN() ? a : b);
}

Float80 Invalid(std::uint16_t& status) {
  status |= kInvalid;
  return kIndefinite;
}

}  // namespace

// ---- arithmetic ----

namespace {

Float80 AddMagnitudes(Float80 a, Float80 b, bool negateB, std::uint16_t& status) {
  const bool bNegative = b.Negative() != negateB;
  if (a.IsNaN() || b.IsNaN()) return NaNResult(a, b, status);
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsInfinite() && b.IsInfinite() && a.Negative() != bNegative) return Invalid(status);
    return a.IsInfinite() ? a : SignedInfinity(bNegative);
  }
  if (a.IsZero() && b.IsZero()) return SignedZero(a.Negative() && bNegative);
  if (b.IsZero()) return Round(a.Negative(), Unpack(a).Exponent, U128(Unpack(a).Significand) << 64, status);
  if (a.IsZero()) return Round(bNegative, Unpack(b).Exponent, U128(Unpack(b).Significand) << 64, status);
  Unpacked x = Unpack(a), y = Unpack(b);
  y.Negative = bNegative;
  if (y.Exponent > x.Exponent || (y.Exponent == x.Exponent && y.Significand > x.Significand)) std::swap(x, y);
  // x is the larger in magnitude; y is aligned to it, the bits it loses
  // jammed into a sticky bit (64 spare bits keep the rounding exact).
  const U128 big = U128(x.Significand) << 64;
  U128 small = U128(y.Significand) << 64;
  const int shift = x.Exponent - y.Exponent;
  if (shift >= 128) {
    small = 1;
  } else if (shift > 0) {
    const bool sticky = (small & ((U128(1) << shift) - 1)) != 0;
    small = (small >> shift) | U128(sticky);
  }
  if (x.Negative == y.Negative) {
    U128 sum = big + small;
    int exponent = x.Exponent + 1;  // sum's bit 127 is worth 2^(exponent)
    if (sum < big) {                // carried out: one more bit
      sum = (sum >> 1) | (U128(1) << 127) | U128(sum & 1);
      return Round(x.Negative, exponent, sum, status);
    }
    return Round(x.Negative, exponent - 1, sum, status);
  }
  const U128 difference = big - small;
  if (difference == 0) return SignedZero(false);  // x - x is +0 when rounding to nearest
  return Round(x.Negative, x.Exponent, difference, status);
}

}  // namespace

Float80 Add(Float80 a, Float80 b, std::uint16_t& status) { return AddMagnitudes(a, b, false, status); }
Float80 Sub(Float80 a, Float80 b, std::uint16_t& status) { return AddMagnitudes(a, b, true, status); }

Float80 Mul(Float80 a, Float80 b, std::uint16_t& status) {
  const bool negative = a.Negative() != b.Negative();
  if (a.IsNaN() || b.IsNaN()) return NaNResult(a, b, status);
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsZero() || b.IsZero()) return Invalid(status);
    return SignedInfinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return SignedZero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  const U128 product = U128(x.Significand) * y.Significand;  // exact, bit 127 or 126 on top
  return Round(negative, x.Exponent + y.Exponent + 1, product, status);
}

Float80 Div(Float80 a, Float80 b, std::uint16_t& status) {
  const bool negative = a.Negative() != b.Negative();
  if (a.IsNaN() || b.IsNaN()) return NaNResult(a, b, status);
  if (a.IsInfinite()) return b.IsInfinite() ? Invalid(status) : SignedInfinity(negative);
  if (b.IsInfinite()) return SignedZero(negative);
  if (b.IsZero()) {
    if (a.IsZero()) return Invalid(status);
    status |= kZeroDivide;
    return SignedInfinity(negative);
  }
  if (a.IsZero()) return SignedZero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // 128 quotient bits in two steps of 64, the remainder a sticky bit.
  const bool atLeast = x.Significand >= y.Significand;
  const U128 numerator = U128(x.Significand) << (atLeast ? 63 : 64);
  const std::uint64_t high = static_cast<std::uint64_t>(numerator / y.Significand);
  const U128 remainder = numerator % y.Significand;
  const U128 next = remainder << 64;
  const std::uint64_t low = static_cast<std::uint64_t>(next / y.Significand);
  const bool sticky = next % y.Significand != 0;
  const U128 quotient = (U128(high) << 64) | low | U128(sticky);
  return Round(negative, x.Exponent - y.Exponent - (atLeast ? 0 : 1), quotient, status);
}

// ---- conversions and roundings ----

namespace {

// |x| rounded to an integer, ties to even, where |x| < 2^64: the integer
// and whether bits were dropped. The significand of an integral x of 2^63
// or more is the integer itself.
struct Integral {
  std::uint64_t Magnitude;
  bool Inexact;
};
Integral RoundToIntegral(const Unpacked& u) {
  if (u.Exponent >= 63) return {u.Significand, false};
  if (u.Exponent < -1) return {0, true};  // below 1/2
  const int drop = 63 - u.Exponent;       // 1 to 64 bits
  const U128 m = U128(u.Significand) << 64 >> drop;
  std::uint64_t integer = static_cast<std::uint64_t>(m >> 64);
  const std::uint64_t fraction = static_cast<std::uint64_t>(m);
  if (fraction > kIntegerBit || (fraction == kIntegerBit && (integer & 1))) ++integer;
  return {integer, fraction != 0};
}

}  // namespace

std::int32_t ToInt32(Float80 x, std::uint16_t& status) {
  constexpr std::int32_t kIndefiniteInteger = INT32_MIN;
  if (x.IsNaN() || x.IsInfinite()) {
    status |= kInvalid;
    return kIndefiniteInteger;
  }
  if (x.IsZero()) return 0;
  const Unpacked u = Unpack(x);
  if (u.Exponent >= 32) {
    status |= kInvalid;
    return kIndefiniteInteger;
  }
  const Integral i = RoundToIntegral(u);
  const std::uint64_t limit = u.Negative ? 0x80000000u : 0x7FFFFFFFu;
  if (i.Magnitude > limit) {
    status |= kInvalid;
    return kIndefiniteInteger;
  }
  if (i.Inexact) status |= kPrecision;
  const std::int64_t value =
      u.Negative ? -static_cast<std::int64_t>(i.Magnitude) : static_cast<std::int64_t>(i.Magnitude);
  return static_cast<std::int32_t>(value);
}

Float80 RoundIntegral(Float80 x, std::uint16_t& status) {
  if (x.IsNaN()) {
    return NaNOperand(x, status);
  }
  if (x.IsInfinite() || x.IsZero()) return x;
  const Unpacked u = Unpack(x);
  if (u.Exponent >= 63) return x;
  const Integral i = RoundToIntegral(u);
  if (i.Inexact) status |= kPrecision;
  if (i.Magnitude == 0) return SignedZero(u.Negative);
  return Round(u.Negative, 127, U128(i.Magnitude), status);
}

Float80 Pow2(Float80 n, std::uint16_t& status) {
  if (n.IsNaN()) {
    return NaNOperand(n, status);
  }
  if (n.IsInfinite()) return n.Negative() ? kZero : kInfinity;
  // n truncated towards zero; beyond the format's range either way, the
  // exponent is clamped where the result is 0 or infinite all the same.
  int exponent = 0;
  if (!n.IsZero()) {
    const Unpacked u = Unpack(n);
    if (u.Exponent >= 20) {
      exponent = 1 << 20;
    } else if (u.Exponent >= 0) {
      exponent = static_cast<int>(u.Significand >> (63 - u.Exponent));
    }
    if (u.Negative) exponent = -exponent;
  }
  return Round(false, exponent, U128(1) << 127, status);
}

Float80 FromInt64(std::int64_t i) {
  if (i == 0) return kZero;
  const bool negative = i < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
  std::uint16_t exact = 0;
  return Round(negative, 127, U128(magnitude), exact);
}

}  // namespace rt::soft
