// The x87 unit's extended format as the software core holds it: a sign,
// a 15-bit exponent biased by 16383 and a 64-bit significand with its
// integer bit stored; its constants and its order.
#pragma once

#include <cstdint>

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
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000;
constexpr Float80 SignedZero(bool negative) { return Float80::FromBits(negative ? 0x8000 : 0, 0); }
constexpr Float80 SignedInfinity(bool negative) { return Float80::FromBits(negative ? 0xFFFF : 0x7FFF, kIntegerBit); }
// A NaN's quiet bit: clear in a signalling NaN, set by every operation.
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000;
constexpr bool IsSignalling(Float80 x) { return x.IsNaN() && !(x.Significand & kQuietBit); }
constexpr Float80 Quieted(Float80 x) { return Float80{x.Significand | kQuietBit, x.SignExponent}; }
inline constexpr Float80 kZero = Float80::FromBits(0, 0);
inline constexpr Float80 kOne = Float80::FromBits(0x3FFF, 0x8000000000000000);
// The unit's "real indefinite", the result of an invalid operation.
inline constexpr Float80 kIndefinite = Float80::FromBits(0xFFFF, 0xC000000000000000);
inline constexpr Float80 kInfinity = Float80::FromBits(0x7FFF, 0x8000000000000000);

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

}  // namespace rt::soft
