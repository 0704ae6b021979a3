// Decimal texts of Float80 values and values of decimal texts, exactly:
// a value's every decimal digit comes from a big integer (m x 2^e is
// m x 5^-e x 10^e), and a decimal integer times a power of ten is rounded
// once, from its exact quotient or product.
#include "runtime/soft/Decimal.h"

#include <algorithm>
#include <bit>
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

  // The decimal digits, most significant first ("0" for zero).
  std::string Digits() const {
    if (IsZero()) return "0";
    Natural rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
      std::uint32_t chunk = rest.DivideBy(1000000000);
      for (int i = 0; i < 9; ++i) {
        reversed += static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    return {reversed.rbegin(), reversed.rend()};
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

// A finite nonzero magnitude's exact decimal digits D and the power of ten
// of the last one: |x| = D x 10^power.
struct ExactDecimal {
  std::string Digits;
  int Power = 0;
};

ExactDecimal ExactDigits(Float80 x) {
  const Unpacked u = Unpack(x);
  // |x| = m x 2^e, m odd
  std::uint64_t m = u.Significand;
  int e = u.Exponent - 63;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  if (e >= 0) {
    Natural v(m);
    v.ShiftLeft(e);
    return {v.Digits(), 0};
  }
  return {TimesPowerOfFive(m, -e).Digits(), e};  // m 2^e = m 5^-e 10^e
}

}  // namespace

int DecimalExponent(Float80 x) {
  const ExactDecimal d = ExactDigits(x);
  return static_cast<int>(d.Digits.size()) - 1 + d.Power;
}

std::string Scientific(Float80 x, int precision) {
  std::string text = x.Negative() ? "-" : "";
  if (x.IsNaN()) return text + "nan";
  if (x.IsInfinite()) return text + "inf";
  std::string digits(static_cast<std::size_t>(precision) + 1, '0');
  int exponent = 0;
  if (!x.IsZero()) {
    const ExactDecimal d = ExactDigits(x);
    exponent = static_cast<int>(d.Digits.size()) - 1 + d.Power;
    const std::size_t kept = digits.size();
    for (std::size_t i = 0; i < kept && i < d.Digits.size(); ++i) digits[i] = d.Digits[i];
    if (d.Digits.size() > kept) {
      // Rounded to nearest, ties to even, on the exact digits beyond.
      const char next = d.Digits[kept];
      const bool beyond = d.Digits.find_first_not_of('0', kept + 1) != std::string::npos;
      const bool up = next > '5' || (next == '5' && (beyond || ((digits[kept - 1] - '0') & 1)));
      if (up) {
        std::size_t k = kept;
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k > 0) {
          ++digits[k - 1];
        } else {
          digits[0] = '1';
          ++exponent;
        }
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
