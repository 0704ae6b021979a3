#include "runtime/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "runtime/RealMath.h"
#include "runtime/Utf8.h"

namespace rt {
namespace {

constexpr std::string_view kFormatTooLong = "Format result longer than 4096 characters";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string QuotedMessage(std::string_view text, std::string_view tail) {
  std::string message;
  message.reserve(text.size() + tail.size() + 1);
  message += '\'';
  message += text;
  message += tail;
  if (CharacterCount(message) > kMaxMessageLength) return std::string(kFormatTooLong);
  return message;
}

constexpr std::string_view kNotInteger = "' is not a valid integer value";
constexpr std::string_view kNotReal = "' is not a valid floating point value";

// The failure for `text`, marking where the text stands in its message
// unless the message had to be replaced.
ConvertError QuotedError(std::string_view text, std::string_view tail) {
  std::string message = QuotedMessage(text, tail);
  if (message.size() != text.size() + tail.size() + 1) return ConvertError(std::move(message));
  return ConvertError(std::move(message), 1, text.size());
}

// ---- real text ----

// A real text once read: its value is digits * 10^power, with the sign.
struct DecimalNumber {
  bool negative = false;
  Raw digits = 0;  // every digit accumulated as an integer
  std::int64_t power = 0;
};

// Once the accumulated digits reach this size, a further digit is below
// half an ulp of value * 10; the digit is then counted into the power of
// ten instead, so even a text of millions of digits cannot overflow here.
constexpr Raw kAccumulateLimit = 0xA.E9204275937A4C1p+16274L;  // 1e4900, rounded

// The exponent's digits are read only while it stays below this.
constexpr int kExponentLimit = 500;

// Reads a real text from left to right, one rule a step. Each step
// consumes what it accepts and leaves the rest.
class RealTextReader {
 public:
  RealTextReader(std::string_view text, std::string_view separator) : text_(text), separator_(separator) {}

  // The number, or false when the text is not a real text.
  bool Read(DecimalNumber& number) {
    SkipBlanks();
    ReadSign(number);
    if (!ReadMantissa(number)) return false;
    ReadExponent(number);
    SkipBlanks();
    return next_ == text_.size();
  }

 private:
  bool More() const { return next_ < text_.size(); }
  char Peek() const { return text_[next_]; }

  void SkipBlanks() {
    while (More() && Peek() == ' ') ++next_;
  }

  // An optional '+' or '-'.
  void ReadSign(DecimalNumber& number) {
    if (More() && (Peek() == '+' || Peek() == '-')) number.negative = text_[next_++] == '-';
  }

  // Digits, then optionally the separator and digits; at least one digit
  // or the separator must be there.
  bool ReadMantissa(DecimalNumber& number) {
    bool present = false;
    for (; More() && IsDigit(Peek()); ++next_, present = true) Accumulate(number, Peek(), false);
    if (!separator_.empty() && text_.substr(next_).starts_with(separator_)) {
      next_ += separator_.size();
      present = true;
      for (; More() && IsDigit(Peek()); ++next_) Accumulate(number, Peek(), true);
    }
    return present;
  }

  // value * 10 + digit, each step rounded; a fractional digit lowers the
  // power by one.
  static void Accumulate(DecimalNumber& number, char digit, bool fractional) {
    if (number.digits < kAccumulateLimit) {
      number.digits = number.digits * 10 + Raw(digit - '0');
      if (fractional) --number.power;
    } else if (!fractional) {
      ++number.power;
    }
  }

  // Optionally 'E' or 'e', a sign and exponent digits (none is 0).
  void ReadExponent(DecimalNumber& number) {
    if (!More() || (Peek() != 'E' && Peek() != 'e')) return;
    ++next_;
    bool negative = false;
    if (More() && (Peek() == '+' || Peek() == '-')) negative = text_[next_++] == '-';
    int exponent = 0;
    for (; More() && IsDigit(Peek()) && exponent < kExponentLimit; ++next_) exponent = exponent * 10 + (Peek() - '0');
    number.power += negative ? -exponent : exponent;
  }

  std::string_view text_;
  std::string_view separator_;
  std::size_t next_ = 0;
};

// The powers of ten that are exact in ExtReal: 10^27 = 2^27 * 5^27 and
// 5^27 < 2^64.
constexpr Raw kExactPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                               1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                               1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr std::int64_t kMaxExactPow10 = static_cast<std::int64_t>(std::size(kExactPow10)) - 1;

// digits * 10^power, rounded once: exactly what an exact product or
// quotient would give, rounded to nearest (denormals and 0 below the
// range, infinity beyond it).
//
// Up to 10^27 the power is exact, so one multiplication or division
// rounds once. Beyond it the power itself would be rounded first, and the
// product a second time; instead the integer and the exponent are
// converted exactly (RealMath.h), correctly rounded.
Raw Scaled(Raw digits, std::int64_t power) {
  if (digits == 0 || power == 0) return digits;
  if (power > 0 && power <= kMaxExactPow10) return digits * kExactPow10[power];
  if (power < 0 && -power <= kMaxExactPow10) return digits / kExactPow10[-power];
  return TimesPowerOfTen(digits, power);
}

// ---- result text ----

constexpr int kReadDigits = 18;      // first rounding: 18 significant digits
constexpr int kMaxSignificant = 12;  // at most 12 significant digits shown

// A magnitude as 0.d1d2...d18 * 10^exponent; for values of 1 or more the
// exponent is the number of integer digits. `kept` digits are significant.
struct DecimalDigits {
  char digits[kReadDigits];
  int exponent = 0;
  int kept = kReadDigits;
  bool zero = false;
};

// The first rounding: 18 significant digits, ties to even (the C library's exact
// conversion under the round-to-nearest mode). Only the digits and the
// exponent are read back, whatever radix character the library writes.
DecimalDigits EighteenDigits(Raw magnitude) {
  DecimalDigits d;
  const std::string scientific = ScientificText(magnitude, kReadDigits - 1);
  int count = 0;
  const char* p = scientific.c_str();
  for (; *p && *p != 'e'; ++p)
    if (IsDigit(*p) && count < kReadDigits) d.digits[count++] = *p;
  d.exponent = static_cast<int>(std::strtol(*p ? p + 1 : p, nullptr, 10)) + 1;
  d.zero = magnitude == 0;
  return d;
}

// Adds one unit in the last kept place, carrying into a new leading digit.
void RoundUp(DecimalDigits& d) {
  int k = d.kept - 1;
  while (k >= 0 && d.digits[k] == '9') d.digits[k--] = '0';
  if (k >= 0) {
    ++d.digits[k];
    return;
  }
  d.digits[0] = '1';
  std::fill(d.digits + 1, d.digits + d.kept, '0');
  ++d.exponent;
}

// The second rounding, to the two decimals shown: min(exponent + 2, 12)
// significant digits, halves away from zero. False when the value rounds
// to zero.
bool RoundToTwoDecimals(DecimalDigits& d) {
  if (d.zero) return false;
  d.kept = std::min(d.exponent + 2, kMaxSignificant);
  if (d.kept < 0) return false;
  const bool up = d.kept < kReadDigits && d.digits[d.kept] >= '5';
  if (d.kept == 0) {
    // Nothing kept: either zero or one unit of the last decimal place.
    if (!up) return false;
    d.digits[0] = '1';
    d.kept = 1;
    ++d.exponent;
    return true;
  }
  if (up) RoundUp(d);
  return true;
}

// "0,00"; negative values down from -0.001 keep their sign, smaller ones
// lose it.
std::string ZeroText(const DecimalDigits& d, bool negative, std::string_view separator) {
  std::string text;
  if (!d.zero && negative && d.exponent == -2) text += '-';
  text += '0';
  text += separator;
  text += "00";
  return text;
}

// More than 12 integer digits: d[,ddd]E<exponent>, trailing zeros dropped.
void AppendExponentForm(std::string& text, const DecimalDigits& d, std::string_view separator) {
  int last = std::min(d.kept, kMaxSignificant);
  while (last > 1 && d.digits[last - 1] == '0') --last;
  text += d.digits[0];
  if (last > 1) {
    text += separator;
    text.append(d.digits + 1, d.digits + last);
  }
  text += 'E';
  text += std::to_string(d.exponent - 1);
}

// Fixed notation with two decimals; '0' where no digit was kept.
void AppendFixedForm(std::string& text, const DecimalDigits& d, std::string_view separator) {
  const auto digitAt = [&](int place) {  // the digit for the decimal place 10^place
    const int index = d.exponent - 1 - place;
    return (index >= 0 && index < d.kept) ? d.digits[index] : '0';
  };
  for (int place = std::max(d.exponent - 1, 0); place >= 0; --place) text += digitAt(place);
  text += separator;
  text += digitAt(-1);
  text += digitAt(-2);
}

}  // namespace

std::string InvalidIntegerMessage(std::string_view text) { return QuotedMessage(text, kNotInteger); }

std::string InvalidRealMessage(std::string_view text) { return QuotedMessage(text, kNotReal); }

std::int32_t IntegerFromText(std::string_view text) {
  if (text.empty()) throw QuotedError(text, kNotInteger);
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) throw QuotedError(text, kNotInteger);
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) throw QuotedError(text, kNotInteger);
  }
  return static_cast<std::int32_t>(value);
}

ExtReal RealFromText(std::string_view text, std::string_view separator) {
  DecimalNumber number;
  if (!RealTextReader(text, separator).Read(number)) throw QuotedError(text, kNotReal);
  const Raw magnitude = Scaled(number.digits, number.power);
  if (!IsFinite(magnitude)) throw QuotedError(text, kNotReal);
  return ExtReal(number.negative ? -magnitude : magnitude);
}

std::string ReadableText(Raw value, int digits, std::string_view separator) {
  if (value == 0) return "0";
  const std::string written = ScientificText(value, std::clamp(digits, 1, 21) - 1);
  if (written.empty()) return {};
  const std::string_view scientific(written);
  // The sign, the digits without the point and trailing zeros, the exponent.
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string figures;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') figures += scientific[i];
  while (figures.size() > 1 && figures.back() == '0') figures.pop_back();
  int exponent = 0;
  std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                  exponent);
  std::string text = negative ? "-" : "";
  constexpr int kSmallest = -4, kLargest = 5;  // 0,0001 up to six integer digits
  if (exponent < kSmallest || exponent > kLargest) {
    text += figures[0];
    if (figures.size() > 1) text.append(separator).append(figures, 1);
    text += 'E';
    text += std::to_string(exponent);
  } else if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (figures.size() <= whole)
      text.append(figures).append(whole - figures.size(), '0');
    else
      text.append(figures, 0, whole).append(separator).append(figures, whole);
  } else {
    text.append("0").append(separator).append(static_cast<std::size_t>(-exponent - 1), '0').append(figures);
  }
  return text;
}

std::string ResultText(ExtReal value, std::string_view separator) {
  const Raw x = value.value();
  const bool negative = SignBit(x);
  DecimalDigits d = EighteenDigits(Abs(x));
  if (!RoundToTwoDecimals(d)) return ZeroText(d, negative, separator);

  std::string text = negative ? "-" : "";
  if (d.exponent > kMaxSignificant)
    AppendExponentForm(text, d, separator);
  else
    AppendFixedForm(text, d, separator);
  return text;
}

}  // namespace rt
