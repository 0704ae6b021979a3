// The number texts of the window: integer text, real text and result text.
//
// The decimal separator is always passed in explicitly (one character,
// as UTF-8); nothing here depends on the C library's global locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/ExtReal.h"

namespace rt {

// The longest message a failure may carry; a longer one is replaced.
inline constexpr std::size_t kMaxMessageLength = 4096;

// "'<text>' is not a valid integer value", the text quoted as data.
std::string InvalidIntegerMessage(std::string_view text);
// "'<text>' is not a valid floating point value".
std::string InvalidRealMessage(std::string_view text);

// Decimal digits up to the end of the text and nothing else (no blank, no
// sign), value at most 2147483647. Throws ConvertError otherwise.
std::int32_t IntegerFromText(std::string_view text);

// Blanks may lead and trail; an optional sign; digits; optionally the
// separator and digits (a digit or the separator must be present); then
// optionally 'E' or 'e', a sign and exponent digits, read only while the
// exponent stays below 500. All digits are accumulated as an integer
// (value * 10 + digit, each step rounded), then scaled by the power of
// ten with one rounding, so a text of up to 19 digits converts correctly
// rounded at any exponent. Throws ConvertError on any other text or on a
// value beyond the ExtReal range; never raises an arithmetic fault.
ExtReal RealFromText(std::string_view text, std::string_view separator);

// `value` rounded to `digits` significant digits (1 to 21), trailing
// zeros dropped, as a person writes it: plainly from 0,0001 up to six
// integer digits ("0,0005", "-2,5", "250000"), beyond them in the E form of
// the result boxes ("5E8", "1,5E12", "2E-7", "-1,5E-6": the first digit,
// the separator and the others, 'E' and the exponent without '+' or
// leading zeros); `separator` for the point. The program reads every such
// text back (RealFromText).
std::string ReadableText(Raw value, int digits, std::string_view separator);

// Fixed notation, two decimals, at most 12 significant digits; E notation
// once the value has more than 12 integer digits.
std::string ResultText(ExtReal value, std::string_view separator);

}  // namespace rt
