// Property tests over the number texts with random input: every text either
// converts or fails with its own message, never anything else; every result
// text is well formed and reads back close to its value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "Bits.h"
#include "runtime/NumberText.h"
#include "runtime/NumericEnvironment.h"

namespace {

// The same cases on every machine and in every build.
constexpr int kCases = 50000;

// Joins random pieces: number parts, control characters, whole and broken UTF-8 and printf
// directives. The generator comes by reference, so each call continues the caller's seeded
// sequence and a failing text comes up again on the next run.
std::string RandomText(std::mt19937_64& random) {
  static const std::string kPieces[] = {"0",
                                        "1",
                                        "5",
                                        "9",
                                        "12",
                                        "+",
                                        "-",
                                        ",",
                                        ".",
                                        "E",
                                        "e",
                                        " ",
                                        "\t",
                                        "\n",
                                        "\x01",
                                        "\xc3\xa8",
                                        "\xd9\xab",
                                        "\xff",
                                        "%s",
                                        "%n",
                                        "'",
                                        "E499",
                                        "E-499",
                                        "E4932",
                                        "00000000000000000000",
                                        "99999999999999999999"};
  std::string text;
  // Gives 0 to 11 pieces, so the empty text occurs too. The longest text is 11 runs of 20 digits,
  // 220 characters, far below the 4096 beyond which a message is replaced.
  const int pieces = static_cast<int>(random() % 12);
  for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
  return text;
}

TEST(NumberTextProperties, RandomTextsConvertOrFailWithTheirMessage) {
  rt::InitNumericEnvironment();
  std::mt19937_64 random(4242);
  for (int i = 0; i < kCases; ++i) {
    const std::string text = RandomText(random);
    // Alternating the separator makes both marks occur as the separator and as a foreign
    // character.
    const char* separator = (i & 1) ? "," : ".";
    try {
      const long double v = testing_bits::L(rt::RealFromText(text, separator).value());
      // A value beyond the range has to come out as ConvertError, not as an infinity.
      ASSERT_TRUE(std::isfinite(v)) << text;
    } catch (const rt::ConvertError& error) {
      ASSERT_EQ(error.Message(), rt::InvalidRealMessage(text)) << text;
    }
    try {
      const std::int32_t v = rt::IntegerFromText(text);
      // Signs are refused, so a negative value could come only from digits that wrapped around.
      ASSERT_GE(v, 0) << text;
    } catch (const rt::ConvertError& error) {
      ASSERT_EQ(error.Message(), rt::InvalidIntegerMessage(text)) << text;
    }
  }
}

TEST(NumberTextProperties, ResultTextsAreWellFormedAndReadBack) {
  rt::InitNumericEnvironment();
  std::mt19937_64 random(777);
  for (int i = 0; i < kCases; ++i) {
    // Any finite extended real, from its bits.
    long double v = 0;
    // The extended format stores its leading 1 explicitly, hence the top bit.
    const std::uint64_t significand = random() | (1ULL << 63);
    // The remainder stops at 0x7FFE, because the exponent 0x7FFF stands for infinities and NaNs.
    // Bit 15 is the sign.
    const auto exponent = static_cast<std::uint16_t>((random() % 0x7FFF) | ((random() & 1) << 15));
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &exponent, 2);
    // Exponents spread evenly over the whole range seldom land near 1. Odd cases therefore take a
    // 64-bit integer divided by up to 2^89, which often has visible decimals.
    if (i % 2)
      v = std::ldexp(static_cast<long double>(static_cast<std::int64_t>(random())), -static_cast<int>(random() % 90));
    ASSERT_TRUE(std::isfinite(v));

    const std::string text = rt::ResultText(rt::ExtReal(testing_bits::R(v)), ",");
    // The E form with a sign, 12 digits and a four-digit exponent, such as -1,23456789012E4000,
    // takes 19 characters.
    ASSERT_LE(text.size(), 20u) << text;
    ASSERT_EQ(text.find_first_not_of("-0123456789,E"), std::string::npos) << text;
    if (std::fabs(v) < 1e12L) {
      // Fixed notation with two decimals, within half a unit of the last place kept.
      ASSERT_EQ(text.size() - text.find(','), 3u) << text;
      const long double back = testing_bits::L(rt::RealFromText(text, ",").value());
      // Two decimals, or 12 significant digits from 1E10 on.
      const long double place = std::fabs(v) < 1e10L ? 0.005L : std::fabs(v) < 1e11L ? 0.05L : 0.5L;
      ASSERT_LE(std::fabs(back - v), place * 1.0000001L) << v << " -> " << text;
    } else {
      ASSERT_NE(text.find('E'), std::string::npos) << text;
      const long double back = testing_bits::L(rt::RealFromText(text, ",").value());
      // Rounding to 12 significant digits moves a value by at most 5E-12 of itself, so this bound
      // leaves a factor of two.
      ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1e-11L) << v << " -> " << text;
    }
  }
}

}  // namespace
