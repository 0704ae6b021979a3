#include "runtime/soft/Rounding.h"

#include "runtime/X87Flags.h"

namespace rt::soft {

using x87::kInvalid;
using x87::kOverflow;
using x87::kPrecision;
using x87::kUnderflow;

// ---- the exact value of a finite, nonzero operand ----

Unpacked Unpack(Float80 x) {
  Unpacked u;
  u.Negative = x.Negative();
  const int biased = x.BiasedExponent();
  std::uint64_t m = x.Significand;
  int e = biased == 0 ? 1 - kExponentBias : biased - kExponentBias;
  const int shift = std::countl_zero(m);  // a denormal's, or an unnormal's
  m <<= shift;
  e -= shift;
  u.Significand = m;
  u.Exponent = e;
  return u;
}

Float80 Round(bool negative, int exponent, U128 sig, std::uint16_t& status) {
  if (sig == 0) return SignedZero(negative);
  const int lead = CountLeadingZeros(sig);
  sig <<= lead;
  exponent -= lead;
  int biased = exponent + kExponentBias;
  if (biased >= 0x7FFF) {
    status |= kOverflow | kPrecision;
    return SignedInfinity(negative);
  }
  bool tiny = false;
  if (biased <= 0) {
    // Gradual underflow: the denormal's significand, its bits below the
    // smallest exponent folded into a sticky bit.
    tiny = true;
    const int shift = 1 - biased;
    if (shift >= 128) {
      sig = 1;  // only sticky bits remain
    } else {
      const bool sticky = (sig & ((U128(1) << shift) - 1)) != 0;
      sig = (sig >> shift) | U128(sticky);
    }
    biased = 0;
  }
  std::uint64_t kept = static_cast<std::uint64_t>(sig >> 64);
  const std::uint64_t rest = static_cast<std::uint64_t>(sig);
  if (rest != 0) {
    status |= kPrecision;
    if (tiny) status |= kUnderflow;
    const std::uint64_t half = kIntegerBit;
    if (rest > half || (rest == half && (kept & 1))) {
      ++kept;
      if (kept == 0) {  // carried out of the significand
        kept = kIntegerBit;
        if (++biased >= 0x7FFF) {
          status |= kOverflow;
          return SignedInfinity(negative);
        }
      } else if (biased == 0 && (kept & kIntegerBit)) {
        biased = 1;  // rounded up to the smallest normal
      }
    }
  }
  return Float80::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), kept);
}

Float80 NaNOperand(Float80 x, std::uint16_t& status) {
  if (IsSignalling(x)) status |= kInvalid;
  return Quieted(x);
}

}  // namespace rt::soft
