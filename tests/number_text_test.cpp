// The number texts: integer text, real text, result text, the messages
// and the locale's decimal separator.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "Bits.h"
#include "runtime/Locale.h"
#include "runtime/NumberText.h"
#include "runtime/NumericEnvironment.h"

namespace {

using rt::ConvertError;
using testing_bits::SameBits;
using testing_bits::ThrownBy;

// Runs the callable and returns the message of the ConvertError it throws. A conversion that
// succeeds gives "(no error)", which matches no expected message, so the comparison fails and
// shows why. Exceptions of other types pass through to the test.
std::string ErrorOf(auto&& convert) {
  try {
    convert();
  } catch (const ConvertError& error) {
    return error.Message();
  }
  return "(no error)";
}

// ---- integer text ----

struct IntegerCase {
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in its output
  // instead of the bytes of the struct.
  friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* text;
  std::optional<std::int32_t> value;  // none: fails
};

class IntegerText : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerText, ConvertsOrFailsWithTheTextQuoted) {
  const IntegerCase& c = GetParam();
  // This asks whether a value is present, not whether it is nonzero, so a row expecting 0 would
  // still take the first branch.
  if (c.value) {
    EXPECT_EQ(rt::IntegerFromText(c.text), *c.value);
  } else {
    // The expected message is joined from pieces, not formatted, so the row "1%s%n" passes only if
    // the directives come back unchanged as data.
    EXPECT_EQ(ErrorOf([&] { rt::IntegerFromText(c.text); }),
              std::string("'") + c.text + "' is not a valid integer value");
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerText,
    ::testing::Values(IntegerCase{"one", "1", 1}, IntegerCase{"four", "4", 4}, IntegerCase{"ten", "10", 10},
                      IntegerCase{"leading_zeros", "0003", 3}, IntegerCase{"largest", "2147483647", 2147483647},
                      IntegerCase{"just_too_large", "2147483648", std::nullopt},
                      IntegerCase{"far_too_large", "99999999999999999999999", std::nullopt},
                      IntegerCase{"decimal_point", "3.5", std::nullopt},
                      IntegerCase{"trailing_blank", "2 ", std::nullopt},
                      IntegerCase{"leading_blank", " 2", std::nullopt}, IntegerCase{"empty", "", std::nullopt},
                      IntegerCase{"plus_sign", "+1", std::nullopt}, IntegerCase{"minus_sign", "-1", std::nullopt},
                      IntegerCase{"percent_is_data", "1%s%n", std::nullopt}),
    testing_bits::RowName());
// clang-format on

// ---- real text ----

struct RealCase {
  friend void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  // A string rather than a char, because a separator may take several bytes: the Arabic one is the
  // two bytes D9 AB. Half of it, D9 alone, must not count as a separator.
  const char* separator;
  const char* text;
  std::optional<long double> value;  // none: fails
};

class RealText : public testing_bits::NumericTestWithParam<RealCase> {};

TEST_P(RealText, ConvertsOrFailsWithTheTextQuoted) {
  const RealCase& c = GetParam();
  if (c.value) {
    const rt::ExtReal v = rt::RealFromText(c.text, c.separator);
    // The expected value is the compiler's own conversion of the long double literal, and no
    // tolerance is given. A result that is off in its last bit, for instance because it was
    // rounded twice, fails here.
    EXPECT_TRUE(SameBits(v.value(), testing_bits::R(*c.value))) << testing_bits::L(v.value()) << " != " << *c.value;
  } else {
    EXPECT_EQ(ErrorOf([&] { rt::RealFromText(c.text, c.separator); }),
              std::string("'") + c.text + "' is not a valid floating point value");
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Comma, RealText,
    ::testing::Values(
        RealCase{"default_b", ",", "6,28", 6.28L}, RealCase{"default_a", ",", "-1", -1.0L},
        RealCase{"blanks_around", ",", "  -1,5  ", -1.5L}, RealCase{"plus_sign", ",", "+2", 2.0L},
        RealCase{"separator_alone", ",", ",", 0.0L}, RealCase{"trailing_separator", ",", "5,", 5.0L},
        RealCase{"leading_separator", ",", ",25", 0.25L}, RealCase{"signed_separator", ",", "-,5", -0.5L},
        RealCase{"exponent", ",", "1,5E2", 150.0L}, RealCase{"lower_e_negative", ",", "25e-1", 2.5L},
        RealCase{"exponent_without_digits", ",", "1E", 1.0L}, RealCase{"exponent_sign_only", ",", "1E+", 1.0L},
        RealCase{"exponent_leading_zeros", ",", "1E0000000005", 1e5L}, RealCase{"exponent_500", ",", "1E500", 1e500L},
        RealCase{"largest_decade", ",", "1E4932", 1e4932L}, RealCase{"denormal", ",", "1E-4940", 1e-4940L},
        // Powers beyond 10^27: one rounding, not two.
        RealCase{"rounded_once_above", ",", "40E29", 40e29L},
        RealCase{"rounded_once_below", ",", "3E-4932", 3e-4932L},
        RealCase{"largest_written_out", ",", "1,18973149535723176502126385303097e4932", 1.18973149535723176502126385303097e4932L},
        RealCase{"denormal_rounded_once", ",", "123456789E-4955", 123456789e-4955L},
        RealCase{"below_denormals", ",", "1E-4952", 0.0L}, RealCase{"nineteen_digits", ",", "1234567890123456789", 1234567890123456789.0L},
        RealCase{"point_in_comma_locale", ",", "6.28", std::nullopt},
        RealCase{"beyond_range", ",", "1E4933", std::nullopt},
        RealCase{"exponent_digits_past_500", ",", "1E5000", std::nullopt},
        RealCase{"empty", ",", "", std::nullopt}, RealCase{"blanks_only", ",", "   ", std::nullopt},
        RealCase{"sign_only", ",", "-", std::nullopt}, RealCase{"exponent_only", ",", "E5", std::nullopt},
        RealCase{"two_signs", ",", "--1", std::nullopt}, RealCase{"inner_blank", ",", "1 2", std::nullopt},
        RealCase{"two_separators", ",", "1,2,3", std::nullopt}, RealCase{"tab", ",", "\t1", std::nullopt},
        RealCase{"hex", ",", "0x10", std::nullopt}, RealCase{"inf", ",", "INF", std::nullopt},
        RealCase{"nan", ",", "NAN", std::nullopt}, RealCase{"format_is_data", ",", "%s%n", std::nullopt}),
    testing_bits::RowName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PointAndOthers, RealText,
    ::testing::Values(RealCase{"point", ".", "6.28", 6.28L}, RealCase{"comma_in_point_locale", ".", "6,28", std::nullopt},
                      RealCase{"arabic_separator", "\xd9\xab", "2\xd9\xab" "5", 2.5L},
                      RealCase{"arabic_separator_alone", "\xd9\xab", "\xd9\xab", 0.0L},
                      RealCase{"half_a_separator", "\xd9\xab", "2\xd9", std::nullopt}),
    testing_bits::RowName());
// clang-format on

// Up to 19 digits and a power of ten up to 27 give the correctly rounded
// value, which the C library's conversion also gives.
TEST(RealTextRounding, UpToNineteenDigitsIsCorrectlyRounded) {
  rt::InitNumericEnvironment();
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 2000; ++i) {
    // The remainder is below 10^19 and so below 2^64, about 1.8E19, which means the digits fit the
    // 64-bit significand of an extended real without rounding.
    const std::uint64_t digits = random() % 10000000000000000000ULL;
    // Gives -27 to 27. 10^27 is the largest power of ten that an extended real holds exactly:
    // 5^27, about 7.5E18, fits in 64 bits and 5^28 does not. With exact digits and an exact power,
    // one multiplication or division rounds just once.
    const int power = static_cast<int>(random() % 55) - 27;
    const std::string text = std::to_string(digits) + "E" + std::to_string(power);
    // The text has no decimal separator, so strtold reads it the same way under every C locale.
    const long double expected = std::strtold(text.c_str(), nullptr);
    EXPECT_TRUE(SameBits(rt::RealFromText(text, ".").value(), testing_bits::R(expected))) << text;
  }
}

// Beyond 10^27 the power of ten is not exact: the value must still be
// rounded once, at every exponent, denormals included.
TEST(RealTextRounding, UpToNineteenDigitsIsCorrectlyRoundedAtEveryExponent) {
  rt::InitNumericEnvironment();
  std::mt19937_64 random(4932);
  for (int i = 0; i < 3000; ++i) {
    // The length is drawn before the digits, so short texts come up as often as long ones. Drawing
    // one large number instead would give 18 or 19 digits nearly every time. Leading zeros are
    // possible.
    const int length = 1 + static_cast<int>(random() % 19);
    std::string digits;
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    // Gives -4970 to 4931, which reaches past both ends of the range. Nineteen digits at E-4970
    // come to about 1E-4951, near the smallest denormal, and a single digit there is zero. At the
    // top, several digits with E4931 overflow.
    const int power = static_cast<int>(random() % (4932 + 4970)) - 4970;
    const std::string text = digits + "E" + std::to_string(power);
    const long double expected = std::strtold(text.c_str(), nullptr);
    // strtold reports a value beyond the range as infinity, where RealFromText has to throw
    // instead.
    if (std::isinf(expected)) {
      EXPECT_THROW(rt::RealFromText(text, "."), ConvertError) << text;
    } else {
      EXPECT_TRUE(SameBits(rt::RealFromText(text, ".").value(), testing_bits::R(expected))) << text;
    }
  }
}

TEST(RealTextRounding, LongTextsNeitherOverflowNorHang) {
  rt::InitNumericEnvironment();
  const std::string zeros(6000, '0');
  // Exponent digits are read while the exponent is below 500, so 4000 is read whole.
  EXPECT_NEAR_EXT(rt::RealFromText("1" + std::string(4000, '0') + "E-4000", ".").value(), 1.0L, 1e-17L);
  // The digits alone stand for 10^6000, beyond the largest extended real of about 1.19E4932, yet
  // the value is 10^6000 / 10^4000 = 10^2000. The digit count and the exponent therefore have to
  // be combined before scaling. Dividing by 1e2000L brings the result back to 1 for the
  // comparison.
  EXPECT_NEAR_EXT(rt::RealFromText("1" + zeros + "E-4000", ".").value() / 1e2000L, 1.0L, 1e-17L);
  // The opposite case: the 1 stands at the 4001st decimal, so the value is 10^-4001 * 10^4000 =
  // 0.1.
  EXPECT_NEAR_EXT(rt::RealFromText("0." + std::string(4000, '0') + "1E4000", ".").value(), 0.1L, 1e-18L);
  // 10^-6001 lies below the smallest denormal. Too small a value becomes 0 and is no error, unlike
  // one that is too large.
  EXPECT_EQ(rt::RealFromText("0." + zeros + "1", ".").value(), 0.0L);
  // 10^6000 is out of range. The message would have to quote all 6001 characters, more than 4096,
  // so the fixed replacement text comes instead.
  EXPECT_EQ(ErrorOf([&] { rt::RealFromText("1" + zeros, "."); }), "Format result longer than 4096 characters");
  // The exponent 4900 is in range by itself, but a hundred nines raise the value to about 10^5000.
  EXPECT_THROW(rt::RealFromText(std::string(100, '9') + "E4900", "."), ConvertError);
}

// ---- messages ----

// The message holds the text whole, a NUL included, and says where it is.
TEST(Messages, QuoteTheWholeTextAndMarkIt) {
  // The length is given because a string built from the bare literal would end at the NUL and hold
  // just "12".
  const std::string text("12\0abc", 6);
  const auto real = ThrownBy<ConvertError>([&] { rt::RealFromText(text, ","); });
  ASSERT_TRUE(real);
  EXPECT_EQ(real->Message(), "'" + text + "' is not a valid floating point value");
  // The position and length count within the message, not within the text. The message opens with
  // a quote mark, so here the text begins at 1 and is 6 long. A caller can cut the text out this
  // way even if it holds quote marks or a NUL itself.
  EXPECT_EQ(real->Message().substr(real->QuotedBegin(), real->QuotedLength()), text);
  const auto integer = ThrownBy<ConvertError>([&] { rt::IntegerFromText(text); });
  ASSERT_TRUE(integer);
  EXPECT_EQ(integer->Message(), "'" + text + "' is not a valid integer value");
  EXPECT_EQ(integer->Message().substr(integer->QuotedBegin(), integer->QuotedLength()), text);
  // A replaced message quotes nothing.
  const auto replaced = ThrownBy<ConvertError>([] { rt::RealFromText(std::string(5000, 'x'), ","); });
  ASSERT_TRUE(replaced);
  // The replacement does not contain the text, so npos tells a caller that there is nothing to
  // mark.
  EXPECT_EQ(replaced->QuotedBegin(), std::string::npos);
}

TEST(Messages, LongerThan4096CharactersAreReplaced) {
  const std::string tail = "' is not a valid floating point value";
  // The tail has 37 characters, its closing quote included, and the opening quote takes one more,
  // which leaves 4058 for the text. Exactly 4096 in all is still kept, and one more is replaced.
  // With the accented letter at the end the message has 4096 characters in 4097 bytes and is kept.
  const std::size_t fits = 4096 - tail.size() - 1;
  EXPECT_EQ(rt::InvalidRealMessage(std::string(fits, 'x')).size(), 4096u);
  EXPECT_EQ(rt::InvalidRealMessage(std::string(fits + 1, 'x')), "Format result longer than 4096 characters");
  // Characters are counted, not bytes.
  EXPECT_NE(rt::InvalidRealMessage(std::string(fits - 1, 'x') + "\xc3\xa8"),
            "Format result longer than 4096 characters");
  // This tail has 30 characters. The text below has 4066, and with the opening quote the message
  // reaches 4097, one too many.
  const std::string integerTail = "' is not a valid integer value";
  EXPECT_EQ(rt::InvalidIntegerMessage(std::string(4096 - integerTail.size(), '1')),
            "Format result longer than 4096 characters");
}

// ---- result text ----

struct ResultCase {
  friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double value;
  const char* separator;
  const char* text;
};

class ResultTextCase : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultTextCase, Formats) {
  const ResultCase& c = GetParam();
  EXPECT_EQ(rt::ResultText(rt::ExtReal(testing_bits::R(testing_bits::Opaque(c.value))), c.separator), c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTextCase,
    ::testing::Values(
        ResultCase{"zero", 0.0L, ",", "0,00"}, ResultCase{"negative_zero", -0.0L, ",", "0,00"},
        ResultCase{"two_decimals", -2.2904L, ",", "-2,29"}, ResultCase{"below_one", 0.3224L, ",", "0,32"},
        ResultCase{"point", 1234.5678L, ".", "1234.57"}, ResultCase{"half_up", 0.125L, ",", "0,13"},
        ResultCase{"two_step_rounding", 2.675L, ",", "2,68"}, ResultCase{"carry_to_one", 0.999L, ",", "1,00"},
        ResultCase{"small_positive", 0.0049L, ",", "0,00"}, ResultCase{"small_half", 0.005L, ",", "0,01"},
        ResultCase{"thousandth_negative", -0.001L, ",", "-0,00"}, ResultCase{"almost_half_negative", -0.0049L, ",", "-0,00"},
        ResultCase{"half_negative", -0.005L, ",", "-0,01"}, ResultCase{"below_thousandth_negative", -0.0009L, ",", "0,00"},
        ResultCase{"tiny_negative", -1e-300L, ",", "0,00"}, ResultCase{"denormal", 1e-4940L, ",", "0,00"},
        ResultCase{"ten_to_ten", 1e10L, ",", "10000000000,00"}, ResultCase{"eleven_digits", 12345678901.234L, ",", "12345678901,20"},
        ResultCase{"twelve_digits", 123456789012.5L, ",", "123456789013,00"},
        ResultCase{"carry_to_thirteen_digits", 999999999999.5L, ",", "1E12"},
        ResultCase{"ten_to_twelve", 1e12L, ",", "1E12"}, ResultCase{"exponent_with_digits", 1.5e12L, ",", "1,5E12"},
        ResultCase{"exponent_negative", -123456789012345678.0L, ",", "-1,23456789012E17"},
        ResultCase{"sentinel", 1e10L, ".", "10000000000.00"}, ResultCase{"sentinel_negative", -1e10L, ",", "-10000000000,00"},
        ResultCase{"huge", 1e4000L, ",", "1E4000"}, ResultCase{"arabic", 2.5L, "\xd9\xab", "2\xd9\xab" "50"}),
    testing_bits::RowName());
// clang-format on

// ---- readable text: as a person writes a number ----

struct ReadableCase {
  friend void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double value;
  // The number of significant digits to round to, not of decimals. Trailing zeros are dropped, so
  // 0.8 with 5 digits is still 0,8.
  int digits;
  const char* text;
};

class ReadableTextCase : public ::testing::TestWithParam<ReadableCase> {};

// Plain notation covers 0.0001 up to six integer digits, and the rest takes the E form. Rounding
// comes first: 999999.7 at 6 digits becomes 1000000, which has seven integer digits, and so is
// written 1E6.
TEST_P(ReadableTextCase, IsPlainOrTheResultBoxesEForm) {
  const ReadableCase& c = GetParam();
  EXPECT_EQ(rt::ReadableText(testing_bits::R(c.value), c.digits, ","), c.text);
  EXPECT_TRUE(std::string(c.text).find('+') == std::string::npos) << "no plus sign, as C's form has";
  // What is read back is the value rounded to the digits shown.
  const long double read = testing_bits::L(rt::RealFromText(c.text, ",").value());
  // Half a unit of the last digit is at most this share of the value, the worst case being a
  // leading 1. For zero the bound is 0, so the text must read back exactly. With 21 digits it is
  // about 1.3E-20, below the spacing of extended reals near 2.64, so that row must also be exact.
  EXPECT_LE(std::fabs(read - c.value), std::fabs(c.value) * 0.5L * std::pow(10.0L, 1 - c.digits)) << c.text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableTextCase,
    ::testing::Values(
        ReadableCase{"zero", 0.0L, 3, "0"},
        ReadableCase{"round_hundreds", 200.0L, 2, "200"}, ReadableCase{"thousands", 1500.0L, 2, "1500"},
        ReadableCase{"six_integer_digits", 250000.0L, 2, "250000"}, ReadableCase{"seven_integer_digits", 5e8L, 1, "5E8"},
        ReadableCase{"e_form_with_digits", 1.5e12L, 2, "1,5E12"}, ReadableCase{"rounded_up_to_seven_digits", 999999.7L, 6, "1E6"},
        ReadableCase{"a_ten_thousandth", 0.0005L, 1, "0,0005"}, ReadableCase{"smallest_plain", 0.0001L, 2, "0,0001"},
        ReadableCase{"below_a_ten_thousandth", 2e-7L, 1, "2E-7"}, ReadableCase{"negative_e_form", -1.5e-6L, 2, "-1,5E-6"},
        ReadableCase{"negative_plain", -2.5L, 3, "-2,5"}, ReadableCase{"trailing_zeros_dropped", 0.8L, 5, "0,8"},
        ReadableCase{"many_digits", 2.6399999999999999990L, 21, "2,63999999999999999901"},
        ReadableCase{"the_largest_exponents", 1.5e4000L, 2, "1,5E4000"}),
    testing_bits::RowName());
// clang-format on

// ---- the locale's separator ----

TEST(DecimalSeparator, OneCharacterOrPoint) {
  EXPECT_EQ(rt::DecimalSeparatorFrom(","), ",");
  EXPECT_EQ(rt::DecimalSeparatorFrom("."), ".");
  EXPECT_EQ(rt::DecimalSeparatorFrom(""), ".");
  // More than one character is not taken as a separator, not even in part: the point replaces the
  // whole text.
  EXPECT_EQ(rt::DecimalSeparatorFrom(",,"), ".");
  // The limit is one character, not one byte, so this two-byte sequence is kept. Its first byte
  // alone and FF, which UTF-8 never uses, are no characters and give the point.
  EXPECT_EQ(rt::DecimalSeparatorFrom("\xd9\xab"), "\xd9\xab");
  EXPECT_EQ(rt::DecimalSeparatorFrom("\xd9"), ".");
  EXPECT_EQ(rt::DecimalSeparatorFrom("\xff"), ".");
}

#ifdef _WIN32
// The user's regional setting, as the control panel changes it (in the
// test run's own wine prefix), read again at each call.
TEST(UserLocale, GivesTheSeparatorOfTheRegionalSettings) {
  wchar_t saved[8] = {};
  // GetLocaleInfoW returns the number of characters written, or 0 on failure. Stopping here means
  // the setting is not changed unless its old value was read.
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8), 0);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  EXPECT_EQ(rt::SystemDecimalSeparator(), ",");
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  EXPECT_EQ(rt::SystemDecimalSeparator(), ".");
  // The setting is UTF-16, while the separator is expected as UTF-8, so U+066B has to arrive as
  // the bytes D9 AB.
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"\u066b"));
  EXPECT_EQ(rt::SystemDecimalSeparator(), "\xd9\xab");
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
}
#else
class EnvironmentLocale : public ::testing::Test {
 protected:
  // LC_ALL takes precedence over LC_NUMERIC and LANG, and the other two are removed so that the
  // outcome rests on this name alone. The last argument makes setenv overwrite a value that is
  // already there.
  void Use(const char* name) {
    unsetenv("LC_NUMERIC");
    unsetenv("LANG");
    setenv("LC_ALL", name, 1);
  }
  // GoogleTest runs this after a failed assertion too, so the changed variables do not leak into
  // later tests. A variable that was not set is removed again, not set to an empty text.
  void TearDown() override {
    for (const auto& [key, value] : saved_) {
      if (value)
        setenv(key.c_str(), value->c_str(), 1);
      else
        unsetenv(key.c_str());
    }
  }

 private:
  // Copies the text, because the pointer from getenv may no longer be valid once setenv or
  // unsetenv has changed the environment.
  static std::optional<std::string> Get(const char* key) {
    const char* v = std::getenv(key);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  // Filled while the fixture is constructed, and GoogleTest constructs one for each test before
  // its body runs. The values are therefore read before Use changes them.
  std::vector<std::pair<std::string, std::optional<std::string> > > saved_{
      {"LC_ALL", Get("LC_ALL")}, {"LC_NUMERIC", Get("LC_NUMERIC")}, {"LANG", Get("LANG")}};
};

// The project's scripts generate it_IT.UTF-8; a missing locale must fail
// here rather than pass on the C locale's point.
TEST_F(EnvironmentLocale, ItalianGivesComma) {
  Use("it_IT.UTF-8");
  EXPECT_EQ(rt::SystemDecimalSeparator(), ",");
}

TEST_F(EnvironmentLocale, CGivesPoint) {
  Use("C");
  EXPECT_EQ(rt::SystemDecimalSeparator(), ".");
}

// A name without a locale ends in the same point as the C locale, and no exception may reach the
// caller.
TEST_F(EnvironmentLocale, UnknownLocaleGivesPoint) {
  Use("xx_NOWHERE.UTF-8");
  EXPECT_EQ(rt::SystemDecimalSeparator(), ".");
}
#endif

}  // namespace
