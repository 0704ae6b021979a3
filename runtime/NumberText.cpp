#include "runtime/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

constexpr std::string_view kFormatTooLong = "Format result longer than 4096 characters";

// Characters, not bytes: continuation bytes of UTF-8 do not count.
std::size_t CharacterCount(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string QuotedMessage(std::string_view text, std::string_view tail) {
  std::string message;
  message.reserve(text.size() + tail.size() + 1);
  message += '\'';
  message += text;
  message += tail;
  if (CharacterCount(message) > kMaxMessageLength) return std::string(kFormatTooLong);
  return message;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Largest decimal exponent whose power of ten is finite in ExtReal.
constexpr int kMaxPow10 = 4932;

// 10^n for 0 <= n <= kMaxPow10, rounded to nearest; exact up to 10^27.
long double Pow10(int n) {
  static constexpr long double kExact[] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  if (n < static_cast<int>(std::size(kExact))) return kExact[n];
  // No radix character in this text, so the global locale cannot interfere;
  // the C library converts correctly rounded.
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", n);
  return std::strtold(text, nullptr);
}

// Once the accumulated digits reach this size, a further digit is below
// half an ulp of value * 10; the digit is then counted into the power of
// ten instead, so even a text of millions of digits cannot overflow here.
constexpr long double kAccumulateLimit = 1e4900L;

}  // namespace

std::string InvalidIntegerMessage(std::string_view text) {
  return QuotedMessage(text, "' is not a valid integer value");
}

std::string InvalidRealMessage(std::string_view text) {
  return QuotedMessage(text, "' is not a valid floating point value");
}

std::int32_t IntegerFromText(std::string_view text) {
  if (text.empty()) throw ConvertError(InvalidIntegerMessage(text));
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) throw ConvertError(InvalidIntegerMessage(text));
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) throw ConvertError(InvalidIntegerMessage(text));
  }
  return static_cast<std::int32_t>(value);
}

ExtReal RealFromText(std::string_view text, std::string_view separator) {
  const auto fail = [&]() -> ConvertError { return ConvertError(InvalidRealMessage(text)); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  long double value = 0.0L;
  std::int64_t power = 0;  // the value is value * 10^power
  bool anything = false;
  const auto accumulate = [&](char c, bool fractional) {
    if (value < kAccumulateLimit) {
      value = value * 10.0L + static_cast<long double>(c - '0');
      if (fractional) --power;
    } else if (!fractional) {
      ++power;
    }
  };
  for (; i < n && IsDigit(text[i]); ++i, anything = true) accumulate(text[i], false);
  if (!separator.empty() && text.substr(i).starts_with(separator)) {
    i += separator.size();
    anything = true;
    for (; i < n && IsDigit(text[i]); ++i) accumulate(text[i], true);
  }
  if (!anything) throw fail();

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    int exponent = 0;
    for (; i < n && IsDigit(text[i]) && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
    power += negativeExponent ? -exponent : exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw fail();

  // Scale by whole powers of ten; one step for any power within range.
  long double result = value;
  while (power > 0 && result != 0.0L && std::isfinite(result)) {
    const int step = static_cast<int>(std::min<std::int64_t>(power, kMaxPow10));
    result *= Pow10(step);
    power -= step;
  }
  while (power < 0 && result != 0.0L) {
    const int step = static_cast<int>(std::min<std::int64_t>(-power, kMaxPow10));
    result /= Pow10(step);
    power += step;
  }
  if (!std::isfinite(result)) throw fail();
  return ExtReal(negative ? -result : result);
}

std::string ResultText(ExtReal value, std::string_view separator) {
  const long double x = value.value();
  const bool negative = std::signbit(x);

  // Step 1: 18 significant digits, ties to even (the C library's exact
  // conversion under the round-to-nearest mode). Only the digits and the
  // exponent are read back, whatever radix character the library writes.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(x));
  char digits[18];
  int count = 0;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (IsDigit(*p) && count < 18) digits[count++] = *p;
  // value = 0.d1d2... * 10^e, so e is the number of integer digits when >= 1.
  int e = static_cast<int>(std::strtol(*p ? p + 1 : p, nullptr, 10)) + 1;
  const bool zero = x == 0.0L;

  // Step 2: min(e + 2, 12) significant digits, halves away from zero.
  int kept = std::min(e + 2, 12);
  bool roundedToZero = zero;
  if (!zero) {
    if (kept < 0) {
      roundedToZero = true;
    } else {
      const bool up = kept < 18 && digits[kept] >= '5';
      if (kept == 0) {
        // Nothing kept: either zero or one unit of the last decimal place.
        if (up) {
          digits[0] = '1';
          kept = 1;
          ++e;
        } else {
          roundedToZero = true;
        }
      } else if (up) {
        int k = kept - 1;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) {
          ++digits[k];
        } else {
          digits[0] = '1';
          std::fill(digits + 1, digits + kept, '0');
          ++e;
        }
      }
    }
  }

  std::string text;
  if (roundedToZero) {
    // Negative values down from -0.001 keep their sign, smaller ones lose it.
    if (!zero && negative && e == -2) text += '-';
    text += '0';
    text += separator;
    text += "00";
    return text;
  }
  if (negative) text += '-';

  if (e > 12) {
    // More than 12 integer digits: d[,ddd]E<exponent>.
    int last = std::min(kept, 12);
    while (last > 1 && digits[last - 1] == '0') --last;
    text += digits[0];
    if (last > 1) {
      text += separator;
      text.append(digits + 1, digits + last);
    }
    text += 'E';
    text += std::to_string(e - 1);
    return text;
  }

  // The digit for the decimal place 10^place, '0' where none was kept.
  const auto digitAt = [&](int place) {
    const int index = e - 1 - place;
    return (index >= 0 && index < kept) ? digits[index] : '0';
  };
  for (int place = std::max(e - 1, 0); place >= 0; --place) text += digitAt(place);
  text += separator;
  text += digitAt(-1);
  text += digitAt(-2);
  return text;
}

}  // namespace rt
