// Decimal texts of Float80 values and values of decimal texts, exactly:
// a value's every decimal digit comes from a big integer (m x 2^e is
// m x 5^-e x 10^e), and a decimal integer times a power of ten is rounded
// once, from its exact quotient or product.
#include "runtime/soft/Decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/soft/Rounding.h"

namespace rt::soft {

namespace {

// A nonnegative big integer, 32-bit words, least significant first, no
// leading zero words.
class Natural {
 public:
  explicit Natural(std::uint64_t v = 0) {
    while (v) {
      words_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  bool IsZero() const { return words_.empty(); }
  int Bits() const {
    return words_.empty() ? 0 : 32 * static_cast<int>(words_.size() - 1) + 32 - std::countl_zero(words_.back());
  }
  bool Bit(int i) const {
    const auto word = static_cast<std::size_t>(i / 32);
    return word < words_.size() && ((words_[word] >> (i % 32)) & 1);
  }

  void MultiplyBy(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& w : words_) {
      const std::uint64_t t = std::uint64_t(w) * m + carry;
      w = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Divides in place; the remainder.
  std::uint32_t DivideBy(std::uint32_t d) {
    std::uint64_t rest = 0;
    for (std::size_t i = words_.size(); i-- > 0;) {
      const std::uint64_t part = (rest << 32) | words_[i];
      words_[i] = static_cast<std::uint32_t>(part / d);
      rest = part % d;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
  }
  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    words_.insert(words_.begin(), whole, 0);
    if (part) {
      std::uint32_t carry = 0;
      for (std::size_t i = whole; i < words_.size(); ++i) {
        const std::uint32_t w = words_[i];
        words_[i] = (w << part) | carry;
        carry = w >> (32 - part);
      }
      if (carry) words_.push_back(carry);
    }
  }
  friend bool operator>=(const Natural& a, const Natural& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() > b.words_.size();
    for (std::size_t i = a.words_.size(); i-- > 0;)
      if (a.words_[i] != b.words_[i]) return a.words_[i] > b.words_[i];
    return true;
  }
  // a -= b, for a >= b.
  void Subtract(const Natural& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      std::int64_t t = std::int64_t(words_[i]) - borrow - (i < b.words_.size() ? std::int64_t(b.words_[i]) : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += std::int64_t(1) << 32;
      words_[i] = static_cast<std::uint32_t>(t);
    }
    Trim();
  }
  // Bits [from, from + 64) as an integer.
  std::uint64_t BitsFrom(int from) const {
    std::uint64_t v = 0;
    for (int i = 63; i >= 0; --i) v = (v << 1) | (from + i >= 0 && Bit(from + i) ? 1 : 0);
    return v;
  }
  bool AnyBitBelow(int n) const {
    for (int i = 0; i < n && i < Bits(); ++i)
      if (Bit(i)) return true;
    return false;
  }

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

// m x 5^n.
Natural TimesPowerOfFive(std::uint64_t m, int n) {
  Natural v(m);
  constexpr std::uint32_t kFive13 = 1220703125;  // 5^13
  for (; n >= 13; n -= 13) v.MultiplyBy(kFive13);
  for (; n > 0; --n) v.MultiplyBy(5);
  return v;
}

// A / B for a quotient of at most `bits` bits: the quotient, and how the
// rest compares with half of B (-1 below, 0 exactly half, 1 above; -2 for
// no rest at all).
struct Division {
  U128 Quotient = 0;
  int Rest = -2;
};
Division Divide(Natural a, const Natural& b) {
  Division d;
  const int steps = std::max(a.Bits() - b.Bits(), 0);
  Natural shifted = b;
  shifted.ShiftLeft(steps);
  for (int i = 0; i <= steps; ++i) {
    d.Quotient <<= 1;
    if (a >= shifted) {
      a.Subtract(shifted);
      d.Quotient |= 1;
    }
    if (i < steps) a.ShiftLeft(1);
  }
  // a is the rest shifted left by `steps`; compare 2 rest with b likewise
  if (a.IsZero()) return d;
  a.ShiftLeft(1);
  d.Rest = a >= shifted ? (shifted >= a ? 0 : 1) : -1;
  return d;
}

std::string DigitsOf(U128 v) {
  std::string reversed;
  do {
    reversed += static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v);
  return {reversed.rbegin(), reversed.rend()};
}

// The first `count` significant decimal digits of a finite nonzero |x|
// (at most 22), truncated, the power of ten of the first, and how the
// rest compares with half a unit of the last.
struct Leading {
  std::string Digits;
  int Exponent = 0;
  int Rest = -2;
};

Leading LeadingDigits(Float80 x, int count) {
  const Unpacked u = Unpack(x);
  std::uint64_t m = u.Significand;
  int e = u.Exponent - 63;  // |x| = m 2^e
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  // The power of ten of the first digit, estimated from the binary
  // exponent, then corrected by the digits it gives.
  int power = static_cast<int>(std::floor((u.Exponent) * 0.30102999566398119521));
  for (;;) {
    // |x| 10^k as A / B, k = count - 1 - power
    const int k = count - 1 - power;
    Natural a(m), b(1);
    if (k >= 0)
      a = TimesPowerOfFive(m, k);
    else
      b = TimesPowerOfFive(1, -k);
    if (e + k >= 0)
      a.ShiftLeft(e + k);
    else
      b.ShiftLeft(-(e + k));
    const Division d = Divide(a, b);
    const std::string digits = DigitsOf(d.Quotient);
    if (static_cast<int>(digits.size()) > count) {
      ++power;
    } else if (static_cast<int>(digits.size()) < count) {
      --power;
    } else {
      return {digits, power, d.Rest};
    }
  }
}

}  // namespace

int DecimalExponent(Float80 x) { return LeadingDigits(x, 1).Exponent; }

std::string Scientific(Float80 x, int precision) {
  std::string text = x.Negative() ? "-" : "";
  if (x.IsNaN()) return text + "nan";
  if (x.IsInfinite()) return text + "inf";
  std::string digits(static_cast<std::size_t>(precision) + 1, '0');
  int exponent = 0;
  if (!x.IsZero()) {
    const Leading lead = LeadingDigits(x, precision + 1);
    digits = lead.Digits;
    exponent = lead.Exponent;
    // Rounded to nearest, ties to even, on the exact rest.
    const bool up = lead.Rest > 0 || (lead.Rest == 0 && ((digits.back() - '0') & 1));
    if (up) {
      std::size_t k = digits.size();
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k > 0) {
        ++digits[k - 1];
      } else {
        digits[0] = '1';
        ++exponent;
      }
    }
  }
  text += digits[0];
  if (precision > 0) text.append(".").append(digits, 1);
  text += exponent < 0 ? "e-" : "e+";
  const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
  if (power.size() < 2) text += '0';
  return text + power;
}

Float80 TimesPowerOfTen(Float80 integer, std::int64_t power, std::uint16_t& status) {
  if (integer.IsZero() || power == 0 || integer.IsNaN() || integer.IsInfinite()) return integer;
  const bool negative = integer.Negative();
  const Unpacked u = Unpack(integer);
  // |integer| = m x 2^k
  std::uint64_t m = u.Significand;
  int k = u.Exponent - 63;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  k += zeros;
  // Beyond these any integer the format holds gives infinity or 0 alike.
  power = std::clamp<std::int64_t>(power, -12000, 6000);
  const int p = static_cast<int>(power);
  if (p > 0) {
    // m 5^p 2^(k + p): its top 128 bits, the rest a sticky bit.
    const Natural n = TimesPowerOfFive(m, p);
    const int bits = n.Bits();
    const int low = std::max(bits - 126, 0);
    U128 sig = (U128(n.BitsFrom(low + 64)) << 64) | n.BitsFrom(low);
    sig = (sig << 1) | U128(n.AnyBitBelow(low) ? 1 : 0);
    return Round(negative, low + k + p + 126, sig, status);
  }
  // m 2^k / (5^q 2^q), q = -p: 68 bits of the quotient and a sticky bit.
  const int q = -p;
  const Natural divisor = TimesPowerOfFive(1, q);
  // m and the divisor shifted to the same length, so that each step below
  // gives one bit of the quotient.
  Natural rest(m), shifted = divisor;
  const int shift = std::max(divisor.Bits() - rest.Bits(), 0), divisorShift = std::max(rest.Bits() - divisor.Bits(), 0);
  rest.ShiftLeft(shift);
  shifted.ShiftLeft(divisorShift);
  U128 quotient = 0;
  constexpr int kQuotientBits = 68;
  for (int i = 0; i < kQuotientBits; ++i) {
    quotient <<= 1;
    if (rest >= shifted) {
      rest.Subtract(shifted);
      quotient |= 1;
    }
    rest.ShiftLeft(1);
  }
  // quotient = m 2^(shift + 67) / (5^q 2^divisorShift), rounded down;
  // the value is quotient x 2^(k - q - shift + divisorShift - 67)
  const U128 sig = (quotient << 1) | U128(rest.IsZero() ? 0 : 1);
  return Round(negative, k - q - shift + divisorShift - 68 + 127, sig, status);
}

}  // namespace rt::soft
