// The commands over the thirteen boxes as one table of scenarios: the
// steps, then the texts and visibility of the boxes and the messages of
// the failures. The window runs it through its controls and buttons, the
// window model on its own.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/Boxes.h"

namespace command_table {

using model::Box;

// One step of a scenario: set a box's text (as typing would), or press a button.
struct Step {
  // The enumerators live inside Step, so the function Set and the constants Draw and Clear below
  // can carry the same names: a row says Draw, its definition says Step::Draw.
  enum Kind { Set, Draw, Clear } kind;
  // Has a meaning for a Set step alone; a button press leaves it at A.
  Box box = Box::A;
  // The whole new content of the box, not keys added to it: after a draw, Set(Box::A, "2") turns
  // -1 into 2.
  std::string text;
};
inline Step Set(Box box, std::string text) { return {Step::Set, box, std::move(text)}; }
inline const Step Draw{Step::Draw, Box::A, ""};
inline const Step Clear{Step::Clear, Box::A, ""};

// SeparatorOf compares with exactly this name and takes a point for anything else, so a row under
// another comma locale needs a change there too.
inline constexpr const char* kComma = "it_IT.UTF-8";
// Rows under this locale expect decimals with a point: the default b reads 6.28 here and 6,28
// under kComma.
inline constexpr const char* kPoint = "C";

// The texts and visibility are those after the last step; the messages are gathered over all the
// steps.
struct Scenario {
  // ScenarioName makes this the test's name, so it must be unique and keep to letters, digits and
  // underscores, as gtest requires.
  const char* name;
  const char* locale;
  // Run in order on one window that starts fresh. A failing Draw does not end the row:
  // draw_after_failure fails on 3.5, sets the choice to 1 and then draws curve 1 in full.
  std::vector<Step> steps;
  // The boxes in tab order (model::kBoxes), texts joined by '|', and
  // visibility: V shown, h hidden.
  const char* texts;
  // One letter a box, in the order of the texts. A hidden box still has an expected text:
  // typing_a_hides_results wants -2,29 in a box marked h.
  const char* visible;
  // One entry for each failure, in the order they happen; empty when no step fails.
  std::vector<std::string> messages;
  friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

// The order is a, b, least y, greatest y, choice, x of the greatest, x of the least, then P, Q, R,
// W, L, M. Here y is least, -2,29, at -1,00 and greatest, 0,32, at 0,80. The choices 0, -3 and "
// 2" end in this row too, because Draw writes the curve it took, 1, back into the choice box.
inline const char* const kCurve1 = "-1|6,28|-2,29|0,32|1|0,80|-1,00|-1|1|0|0|1|0";
// The choices 7, abc, 4,5 and 10 also end here, with the choice box rewritten to 4. The
// coefficients stay empty: this curve gives them no defaults.
inline const char* const kCurve4 = "-1|6,28|-1,00|1,00|4|1,57|3,15||||||";
// Also expected after a fault that comes once the results are written: constant_curve shows 3,00
// twice and still reports kInvalid.
inline const char* const kAllShown = "VVVVVVVVVVVVV";
inline const char* const kNoCoefficients = "VVVVVVVhhhhhh";
// Just the least and greatest y are hidden; the two x results stay shown until a or b changes. A
// Draw that fails before it fills in a and b therefore leaves this pattern.
inline const char* const kNoResults = "VVhhVVVVVVVVV";  // as at start
// Filling in a or b runs their change handlers, which hide all four results.
inline const char* const kAfterDefaults = "VVhhVhhVVVVVV";

// The message for zero divided by zero, as in curve 3 at x = 0. An empty interval or a constant
// curve ends with it too, but after its results are written.
inline const std::string kInvalid = "Invalid floating point operation.";

// The decimal separator of a scenario's locale.
inline std::string SeparatorOf(const Scenario& s) { return std::string(s.locale) == kComma ? "," : "."; }

// clang-format off
inline const std::vector<Scenario>& Scenarios() {
  // The rows pin the order of work in Draw: the choice, then the coefficients, then a and b. With
  // 3.5 as the choice nothing is filled in; with a blank Q the choice and the other coefficients
  // have their defaults while a and b are still empty; with 6.28 under kComma a and b are filled
  // and the results are not. Moving a conversion changes the expected texts and visibility
  // together.
  static const std::vector<Scenario> scenarios{
        // Defaults of a fresh window, per curve.
        Scenario{"fresh_window_curve_1", kComma, {Draw}, kCurve1, kAllShown, {}},
        Scenario{"fresh_window_curve_2", kComma, {Set(Box::Choice, "2"), Draw},
                 "-1|6,28|-5,28|2,00|2|-1,00|6,28|-1|1|0|0|1|0", kAllShown, {}},
        Scenario{"fresh_window_curve_3", kComma, {Set(Box::Choice, "3"), Draw}, "-1|6,28|-0,22|1,00|3|-0,01|4,48||||||",
                 kNoCoefficients, {}},
        Scenario{"fresh_window_curve_4", kComma, {Set(Box::Choice, "4"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"point_locale_default_b", kPoint, {Draw}, "-1|6.28|-2.29|0.32|1|0.80|-1.00|-1|1|0|0|1|0", kAllShown, {}},
        // The choice text.
        Scenario{"choice_zero", kComma, {Set(Box::Choice, "0"), Draw}, kCurve1, kAllShown, {}},
        Scenario{"choice_negative", kComma, {Set(Box::Choice, "-3"), Draw}, kCurve1, kAllShown, {}},
        Scenario{"choice_leading_blank", kComma, {Set(Box::Choice, " 2"), Draw}, kCurve1, kAllShown, {}},
        Scenario{"choice_seven", kComma, {Set(Box::Choice, "7"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_letters", kComma, {Set(Box::Choice, "abc"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_four_and_more", kComma, {Set(Box::Choice, "4,5"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_non_ascii", kComma, {Set(Box::Choice, "\xc3\xa8"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_ten_clamped", kComma, {Set(Box::Choice, "10"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_too_large_clamped", kComma, {Set(Box::Choice, "2147483647"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_decimal_fails", kComma, {Set(Box::Choice, "3.5"), Draw}, "||||3.5||||||||", kNoResults,
                 {"'3.5' is not a valid integer value."}},
        Scenario{"choice_trailing_blank_fails", kComma, {Set(Box::Choice, "2 "), Draw}, "||||2 ||||||||", kNoResults,
                 {"'2 ' is not a valid integer value."}},
        Scenario{"choice_beyond_int32_fails", kComma, {Set(Box::Choice, "3000000000"), Draw}, "||||3000000000||||||||",
                 kNoResults, {"'3000000000' is not a valid integer value."}},
        // Failing conversions keep what was done before them.
        Scenario{"b_with_point_in_comma_locale", kComma, {Set(Box::B, "6.28"), Draw},
                 "-1|6.28|||1|||-1|1|0|0|1|0", kAfterDefaults, {"'6.28' is not a valid floating point value."}},
        Scenario{"a_with_comma_in_point_locale", kPoint, {Set(Box::A, "-1,5"), Draw},
                 "-1,5|6.28|||1|||-1|1|0|0|1|0", kAfterDefaults, {"'-1,5' is not a valid floating point value."}},
        Scenario{"blank_coefficient_gets_no_default", kComma, {Set(Box::Q, "   "), Draw}, "||||1|||-1|   |0|0|1|0",
                 kNoResults, {"'   ' is not a valid floating point value."}},
        Scenario{"markup_in_a_box_is_data", kComma, {Set(Box::A, "<b>%s</b>"), Draw},
                 "<b>%s</b>|6,28|||1|||-1|1|0|0|1|0", kAfterDefaults, {"'<b>%s</b>' is not a valid floating point value."}},
        Scenario{"separator_rules", kComma, {Set(Box::A, " ,"), Set(Box::B, "5,"), Set(Box::Choice, "4"), Draw},
                 " ,|5,|-1,00|1,00|4|0,00|4,72||||||", kNoCoefficients, {}},
        // Arithmetic faults.
        Scenario{"a_zero_sinc", kComma, {Set(Box::A, "0"), Set(Box::Choice, "3"), Draw}, "0|6,28|||3||||||||",
                 "VVhhVhhhhhhhh", {kInvalid}},
        Scenario{"a_zero_rational_defaults", kComma, {Set(Box::A, "0"), Set(Box::Choice, "2"), Draw},
                 "0|6,28|||2|||-1|1|0|0|1|0", kAfterDefaults, {kInvalid}},
        Scenario{"empty_interval", kComma, {Set(Box::A, "1"), Set(Box::B, "1"), Set(Box::Choice, "4"), Draw},
                 "1|1|0,75|0,75|4|1,00|1,00||||||", kNoCoefficients, {kInvalid}},
        Scenario{"constant_curve", kComma,
                 {Set(Box::Choice, "2"), Set(Box::P, "0"), Set(Box::Q, "0"), Set(Box::R, "3"), Set(Box::L, "0"),
                  Set(Box::M, "1"), Draw},
                 "-1|6,28|3,00|3,00|2|-1,00|-1,00|0|0|3|0|0|1", kAllShown, {kInvalid}},
        Scenario{"pole", kComma,
                 {Set(Box::A, "-149"), Set(Box::B, "151"), Set(Box::Choice, "2"), Set(Box::P, "1"), Set(Box::Q, "0"),
                  Set(Box::M, "-1"), Draw},
                 "-149|151|||2|||1|0|0|0|1|-1", kAfterDefaults, {"Floating point division by zero."}},
        Scenario{"overflow", kComma, {Set(Box::P, "1E4000"), Draw}, "-1|6,28|||1|||1E4000|1|0|0|1|0", kAfterDefaults,
                 {"Floating point overflow."}},
        Scenario{"value_beyond_range", kComma, {Set(Box::A, "1E5000"), Draw}, "1E5000|6,28|||1|||-1|1|0|0|1|0",
                 kAfterDefaults, {"'1E5000' is not a valid floating point value."}},
        // State carried between commands.
        Scenario{"draw_after_failure", kComma, {Set(Box::Choice, "3.5"), Draw, Set(Box::Choice, "1"), Draw}, kCurve1,
                 kAllShown, {"'3.5' is not a valid integer value."}},
        Scenario{"coefficients_come_back", kComma,
                 {Set(Box::P, "-2"), Draw, Set(Box::Choice, "3"), Draw, Set(Box::Choice, "1"), Draw},
                 "-1|6,28|-6,22|0,18|1|0,46|-1,00|-2|1|0|0|1|0", kAllShown, {}},
        Scenario{"typing_a_hides_results", kComma, {Draw, Set(Box::A, "2")},
                 "2|6,28|-2,29|0,32|1|0,80|-1,00|-1|1|0|0|1|0", "VVhhVhhVVVVVV", {}},
        Scenario{"only_exact_choice_shows_coefficients", kComma,
                 {Set(Box::Choice, "3"), Draw, Set(Box::Choice, " 1"), Set(Box::A, "5")}, "5|6,28|-0,22|1,00| 1|-0,01|4,48||||||",
                 "VVhhVhhhhhhhh", {}},
        Scenario{"choice_two_shows_coefficients_on_edit", kComma, {Set(Box::Choice, "3"), Draw, Set(Box::Choice, "2"), Set(Box::B, "7")},
                 "-1|7|-0,22|1,00|2|-0,01|4,48||||||", "VVhhVhhVVVVVV", {}},
        // "Svuota".
        Scenario{"clear_fresh_window", kComma, {Clear}, "||||||||||||", kNoResults, {}},
        Scenario{"clear_after_draw", kComma, {Draw, Clear}, "||||||||||||", "VVhhVhhVVVVVV", {}},
        Scenario{"clear_after_curve_3", kComma, {Set(Box::Choice, "3"), Draw, Clear}, "||||||||||||", "VVhhVhhhhhhhh", {}}};
  // Built on the first call and kept to the end of the program, so references to its rows stay
  // valid.
  return scenarios;
}
// clang-format on

inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& row) { return row.param.name; }

}  // namespace command_table
