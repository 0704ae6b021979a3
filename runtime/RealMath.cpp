#include "runtime/RealMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(GRAFICI_CORE_SOFTWARE)
#include <bit>

#include "runtime/Elementary.h"
#include "runtime/soft/Decimal.h"
#endif

namespace rt {

#if defined(GRAFICI_CORE_SOFTWARE)

using soft::Float80;

Raw Abs(Raw x) {
  Float80 bits = x.Bits();
  bits.SignExponent &= 0x7FFF;
  return Raw::OfBits(bits);
}
bool IsFinite(Raw x) { return x.Bits().BiasedExponent() != 0x7FFF; }
bool SignBit(Raw x) { return x.Bits().Negative(); }
Raw Infinity() { return Raw::OfBits(soft::kInfinity); }

Raw NearbyInt(Raw x) { return unit::RawRoundIntegral(x); }
Raw Floor(Raw x) {
  const Raw r = NearbyInt(x);
  return r > x ? r - 1 : r;
}
Raw Ceil(Raw x) {
  const Raw r = NearbyInt(x);
  return r < x ? r + 1 : r;
}

Raw Log10Floor(Raw x) {
  const Float80 bits = x.Bits();
  if (bits.IsZero()) return -Infinity();
  if (bits.IsNaN() || bits.IsInfinite()) return Abs(x);
  return Raw(static_cast<std::int64_t>(soft::DecimalExponent(bits)));
}

Raw Pow10(Raw k) {
  std::uint16_t status = 0;
  return Raw::OfBits(soft::TimesPowerOfTen(soft::kOne, ToInt(k), status));
}

namespace {

// ln x for a positive finite x: x = m 2^k, m in [1, 2), ln m = 2 atanh t
// with t = (m - 1) / (m + 1) below 1/3, summed to the last bit.
Raw NaturalLog(Raw x) {
  constexpr Raw kLn2 = 0xB.17217F7D1CF79ACp-4L;
  Float80 bits = x.Bits();
  int k = 0;
  if (!bits.BiasedExponent()) {  // a denormal: made normal first
    x = x * Raw(0x1p64L);
    bits = x.Bits();
    k = -64;
  }
  k += bits.BiasedExponent() - soft::kExponentBias;
  bits.SignExponent = static_cast<std::uint16_t>(soft::kExponentBias);
  const Raw m = Raw::OfBits(bits);
  const Raw t = (m - 1) / (m + 1), t2 = t * t;
  Raw term = t, sum = 0;
  for (int j = 1; j < 80 && !(term == 0); j += 2) {
    sum = sum + term / j;
    term = term * t2;
  }
  return Raw(static_cast<std::int64_t>(k)) * kLn2 + 2 * sum;
}

}  // namespace

Raw Pow(Raw base, Raw exponent) {
  if (NearbyInt(exponent) == exponent && Abs(exponent) <= 64) {
    Raw result = 1;
    const int n = ToInt(Abs(exponent));
    for (int i = 0; i < n; ++i) result = result * base;
    return exponent < 0 ? Raw(1) / result : result;
  }
  // a fraction of a step (a fine wheel), for a positive base
  return Exp(exponent * NaturalLog(base));
}

int ToInt(Raw x) {
  std::uint16_t status = 0;
  const Raw truncated = x < 0 ? Ceil(x) : Floor(x);
  return soft::ToInt32(truncated.Bits(), status);
}

double ToDouble(Raw x) {
  const Float80 bits = x.Bits();
  const bool negative = bits.Negative();
  if (bits.IsNaN()) return negative ? -NAN : NAN;
  if (bits.IsInfinite()) return negative ? -HUGE_VAL : HUGE_VAL;
  if (bits.IsZero()) return negative ? -0.0 : 0.0;
  // 53 bits by the core's own rounding, then placed in a double's fields.
  int exponent = bits.BiasedExponent() - soft::kExponentBias;
  std::uint64_t m = bits.Significand;
  if (!bits.BiasedExponent()) exponent = 1 - soft::kExponentBias;
  const int lead = std::countl_zero(m);
  m <<= lead;
  exponent -= lead;                                    // |x| = m 2^(exponent - 63), m normalized
  if (exponent < -1075) return negative ? -0.0 : 0.0;  // below half the least denormal
  const int kept = exponent >= -1022 ? 53 : std::max(53 - (-1022 - exponent), 0);
  const int drop = 64 - kept;
  std::uint64_t top = drop >= 64 ? 0 : m >> drop;
  const std::uint64_t rest = drop >= 64 ? m : m << (64 - drop);
  const std::uint64_t half = std::uint64_t(1) << 63;
  if (drop > 0 && (rest > half || (rest == half && (top & 1)))) ++top;
  // top x 2^(exponent - kept + 1): exact in a double now
  const double value = std::ldexp(static_cast<double>(top), exponent - kept + 1);
  return negative ? -value : value;
}

Raw FromDouble(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const bool negative = bits >> 63;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (biased == 0x7FF)  // infinity, or a NaN with its payload
    return Raw::OfBits(Float80::FromBits(sign | 0x7FFF, 0x8000000000000000 | (fraction << 11)));
  if (biased == 0 && fraction == 0) return Raw::OfBits(Float80::FromBits(sign, 0));
  int exponent = biased - 1023;
  if (biased == 0) {  // a double's denormal is a normal Float80
    const int lead = std::countl_zero(fraction) - 11;
    fraction <<= lead;
    exponent = -1022 - lead;
  } else {
    fraction |= std::uint64_t(1) << 52;
  }
  return Raw::OfBits(
      Float80::FromBits(static_cast<std::uint16_t>(sign | (exponent + soft::kExponentBias)), fraction << 11));
}

std::string ScientificText(Raw x, int precision) { return soft::Scientific(x.Bits(), precision); }

Raw TimesPowerOfTen(Raw digits, std::int64_t power) {
  std::uint16_t status = 0;
  return Raw::OfBits(soft::TimesPowerOfTen(digits.Bits(), power, status));
}

#else

std::string ScientificText(Raw x, int precision) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The C library converts the exact decimal form of `digits` (an integer,
// written out in full) with the exponent, correctly rounded. Neither text
// has a radix character, so the global locale cannot interfere.
Raw TimesPowerOfTen(Raw digits, std::int64_t power) {
  // An exponent this far out is 0 or infinity for any digits that can
  // accumulate (at most about 1e4900), and keeps the text short.
  constexpr std::int64_t kFarOut = 100000;
  power = std::clamp(power, -kFarOut, kFarOut);
  const int length = std::snprintf(nullptr, 0, "%.0Lfe%lld", digits, static_cast<long long>(power));
  std::string exact(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(exact.data(), exact.size(), "%.0Lfe%lld", digits, static_cast<long long>(power));
  return std::strtold(exact.c_str(), nullptr);
}

#endif

}  // namespace rt
