// The commands end to end on the main window: one table of scenarios, and
// pixel checks of the retained plot.
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "WindowFixture.h"

namespace {

// One step of a scenario: set a box's text (as typing would), or press a button.
struct Step {
  enum Kind { Set, Draw, Clear } kind;
  const char* box = "";
  std::string text;
};
Step Set(const char* box, std::string text) { return {Step::Set, box, std::move(text)}; }
const Step Draw{Step::Draw, "", ""};
const Step Clear{Step::Clear, "", ""};

constexpr const char* kComma = "it_IT.UTF-8";
constexpr const char* kPoint = "C";

struct Scenario {
  const char* name;
  const char* locale;
  std::vector<Step> steps;
  // Edit1 to Edit13, texts joined by '|', and visibility: V shown, h hidden.
  const char* texts;
  const char* visible;
  std::vector<std::string> messages;
  friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

const char* const kCurve1 = "-1|6,28|-2,29|0,32|1|0,80|-1,00|-1|1|0|0|1|0";
const char* const kCurve4 = "-1|6,28|-1,00|1,00|4|1,57|3,15||||||";
const char* const kAllShown = "VVVVVVVVVVVVV";
const char* const kNoCoefficients = "VVVVVVVhhhhhh";
const char* const kNoResults = "VVhhVVVVVVVVV";  // as at start
// Filling in a or b runs their change handlers, which hide all four results.
const char* const kAfterDefaults = "VVhhVhhVVVVVV";

class Commands : public WindowTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  std::string Texts() const {
    std::string joined;
    for (int i = 1; i <= 13; ++i) {
      if (i > 1) joined += '|';
      joined += Box(i)->Text();
    }
    return joined;
  }
  std::string Visibility() const {
    std::string flags;
    for (int i = 1; i <= 13; ++i) flags += Box(i)->Visible() ? 'V' : 'h';
    return flags;
  }
  toolkit::TEdit* Box(int i) const {
    return static_cast<toolkit::TEdit*>(form->FindComponent("Edit" + std::to_string(i)));
  }
};

TEST_P(Commands, LeaveTheBoxesAndMessagesAsExpected) {
  const Scenario& s = GetParam();
  UseLocale(s.locale);
  for (const Step& step : s.steps) {
    switch (step.kind) {
      case Step::Set: static_cast<toolkit::TEdit*>(form->FindComponent(step.box))->SetText(step.text); break;
      case Step::Draw: form->Button1->Click(); break;
      case Step::Clear: form->Button3->Click(); break;
    }
  }
  EXPECT_EQ(Texts(), s.texts);
  EXPECT_EQ(Visibility(), s.visible);
  EXPECT_EQ(reports, s.messages);
  for (const std::string& caption : captions) EXPECT_EQ(caption, toolkit::Application->Title());
}

const std::string kInvalid = "Invalid floating point operation.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Commands,
    ::testing::Values(
        // Defaults of a fresh window, per curve.
        Scenario{"fresh_window_curve_1", kComma, {Draw}, kCurve1, kAllShown, {}},
        Scenario{"fresh_window_curve_2", kComma, {Set("Edit5", "2"), Draw},
                 "-1|6,28|-5,28|2,00|2|-1,00|6,28|-1|1|0|0|1|0", kAllShown, {}},
        Scenario{"fresh_window_curve_3", kComma, {Set("Edit5", "3"), Draw}, "-1|6,28|-0,22|1,00|3|-0,01|4,48||||||",
                 kNoCoefficients, {}},
        Scenario{"fresh_window_curve_4", kComma, {Set("Edit5", "4"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"point_locale_default_b", kPoint, {Draw}, "-1|6.28|-2.29|0.32|1|0.80|-1.00|-1|1|0|0|1|0", kAllShown, {}},
        // The choice text.
        Scenario{"choice_zero", kComma, {Set("Edit5", "0"), Draw}, kCurve1, kAllShown, {}},
        Scenario{"choice_negative", kComma, {Set("Edit5", "-3"), Draw}, kCurve1, kAllShown, {}},
        Scenario{"choice_leading_blank", kComma, {Set("Edit5", " 2"), Draw}, kCurve1, kAllShown, {}},
        Scenario{"choice_seven", kComma, {Set("Edit5", "7"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_letters", kComma, {Set("Edit5", "abc"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_four_and_more", kComma, {Set("Edit5", "4,5"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_non_ascii", kComma, {Set("Edit5", "\xc3\xa8"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_ten_clamped", kComma, {Set("Edit5", "10"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_too_large_clamped", kComma, {Set("Edit5", "2147483647"), Draw}, kCurve4, kNoCoefficients, {}},
        Scenario{"choice_decimal_fails", kComma, {Set("Edit5", "3.5"), Draw}, "||||3.5||||||||", kNoResults,
                 {"'3.5' is not a valid integer value."}},
        Scenario{"choice_trailing_blank_fails", kComma, {Set("Edit5", "2 "), Draw}, "||||2 ||||||||", kNoResults,
                 {"'2 ' is not a valid integer value."}},
        Scenario{"choice_beyond_int32_fails", kComma, {Set("Edit5", "3000000000"), Draw}, "||||3000000000||||||||",
                 kNoResults, {"'3000000000' is not a valid integer value."}},
        // Failing conversions keep what was done before them.
        Scenario{"b_with_point_in_comma_locale", kComma, {Set("Edit2", "6.28"), Draw},
                 "-1|6.28|||1|||-1|1|0|0|1|0", kAfterDefaults, {"'6.28' is not a valid floating point value."}},
        Scenario{"a_with_comma_in_point_locale", kPoint, {Set("Edit1", "-1,5"), Draw},
                 "-1,5|6.28|||1|||-1|1|0|0|1|0", kAfterDefaults, {"'-1,5' is not a valid floating point value."}},
        Scenario{"blank_coefficient_gets_no_default", kComma, {Set("Edit9", "   "), Draw}, "||||1|||-1|   |0|0|1|0",
                 kNoResults, {"'   ' is not a valid floating point value."}},
        Scenario{"markup_in_a_box_is_data", kComma, {Set("Edit1", "<b>%s</b>"), Draw},
                 "<b>%s</b>|6,28|||1|||-1|1|0|0|1|0", kAfterDefaults, {"'<b>%s</b>' is not a valid floating point value."}},
        Scenario{"separator_rules", kComma, {Set("Edit1", " ,"), Set("Edit2", "5,"), Set("Edit5", "4"), Draw},
                 " ,|5,|-1,00|1,00|4|0,00|4,72||||||", kNoCoefficients, {}},
        // Arithmetic faults.
        Scenario{"a_zero_sinc", kComma, {Set("Edit1", "0"), Set("Edit5", "3"), Draw}, "0|6,28|||3||||||||",
                 "VVhhVhhhhhhhh", {kInvalid}},
        Scenario{"a_zero_rational_defaults", kComma, {Set("Edit1", "0"), Set("Edit5", "2"), Draw},
                 "0|6,28|||2|||-1|1|0|0|1|0", kAfterDefaults, {kInvalid}},
        Scenario{"empty_interval", kComma, {Set("Edit1", "1"), Set("Edit2", "1"), Set("Edit5", "4"), Draw},
                 "1|1|0,75|0,75|4|1,00|1,00||||||", kNoCoefficients, {kInvalid}},
        Scenario{"constant_curve", kComma,
                 {Set("Edit5", "2"), Set("Edit8", "0"), Set("Edit9", "0"), Set("Edit10", "3"), Set("Edit12", "0"),
                  Set("Edit13", "1"), Draw},
                 "-1|6,28|3,00|3,00|2|-1,00|-1,00|0|0|3|0|0|1", kAllShown, {kInvalid}},
        Scenario{"pole", kComma,
                 {Set("Edit1", "-149"), Set("Edit2", "151"), Set("Edit5", "2"), Set("Edit8", "1"), Set("Edit9", "0"),
                  Set("Edit13", "-1"), Draw},
                 "-149|151|||2|||1|0|0|0|1|-1", kAfterDefaults, {"Floating point division by zero."}},
        Scenario{"overflow", kComma, {Set("Edit8", "1E4000"), Draw}, "-1|6,28|||1|||1E4000|1|0|0|1|0", kAfterDefaults,
                 {"Floating point overflow."}},
        Scenario{"value_beyond_range", kComma, {Set("Edit1", "1E5000"), Draw}, "1E5000|6,28|||1|||-1|1|0|0|1|0",
                 kAfterDefaults, {"'1E5000' is not a valid floating point value."}},
        // State carried between commands.
        Scenario{"draw_after_failure", kComma, {Set("Edit5", "3.5"), Draw, Set("Edit5", "1"), Draw}, kCurve1,
                 kAllShown, {"'3.5' is not a valid integer value."}},
        Scenario{"coefficients_come_back", kComma,
                 {Set("Edit8", "-2"), Draw, Set("Edit5", "3"), Draw, Set("Edit5", "1"), Draw},
                 "-1|6,28|-6,22|0,18|1|0,46|-1,00|-2|1|0|0|1|0", kAllShown, {}},
        Scenario{"typing_a_hides_results", kComma, {Draw, Set("Edit1", "2")},
                 "2|6,28|-2,29|0,32|1|0,80|-1,00|-1|1|0|0|1|0", "VVhhVhhVVVVVV", {}},
        Scenario{"only_exact_choice_shows_coefficients", kComma,
                 {Set("Edit5", "3"), Draw, Set("Edit5", " 1"), Set("Edit1", "5")}, "5|6,28|-0,22|1,00| 1|-0,01|4,48||||||",
                 "VVhhVhhhhhhhh", {}},
        Scenario{"choice_two_shows_coefficients_on_edit", kComma, {Set("Edit5", "3"), Draw, Set("Edit5", "2"), Set("Edit2", "7")},
                 "-1|7|-0,22|1,00|2|-0,01|4,48||||||", "VVhhVhhVVVVVV", {}},
        // "Svuota".
        Scenario{"clear_fresh_window", kComma, {Clear}, "||||||||||||", kNoResults, {}},
        Scenario{"clear_after_draw", kComma, {Draw, Clear}, "||||||||||||", "VVhhVhhVVVVVV", {}},
        Scenario{"clear_after_curve_3", kComma, {Set("Edit5", "3"), Draw, Clear}, "||||||||||||", "VVhhVhhhhhhhh", {}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// ---- the retained plot, pixel by pixel ----

class RetainedPlot : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseReferenceClientArea();
  }

  // The window's client area as the screen would show it.
  QColor At(int x, int y) const { return toolkit::WindowOf(*form)->grab().toImage().pixelColor(x, y); }

  static QColor Q(toolkit::TColor c) { return QColor(c.r, c.g, c.b); }
};

TEST_F(RetainedPlot, DrawPaintsFrameAxesAndCurve) {
  form->Button1->Click();
  const QImage shot = toolkit::WindowOf(*form)->grab().toImage();
  EXPECT_EQ(shot.pixelColor(158, 300), Q(toolkit::clPurple));  // frame, left edge
  EXPECT_EQ(shot.pixelColor(823, 300), Q(toolkit::clPurple));  // right edge, far edge excluded
  EXPECT_EQ(shot.pixelColor(400, 128), Q(toolkit::clPurple));  // top
  EXPECT_EQ(shot.pixelColor(400, 636), Q(toolkit::clPurple));  // bottom
  EXPECT_EQ(shot.pixelColor(825, 300), Q(toolkit::clOlive));
  EXPECT_EQ(shot.pixelColor(700, 500), Q(toolkit::clWhite));
  EXPECT_EQ(shot.pixelColor(251, 400), Q(toolkit::clRed));    // vertical axis
  EXPECT_EQ(shot.pixelColor(400, 192), Q(toolkit::clRed));    // horizontal axis
  EXPECT_EQ(shot.pixelColor(160, 635), Q(toolkit::clBlack));  // the curve's first point
  EXPECT_EQ(shot.pixelColor(162, 618), Q(toolkit::clBlack));
  EXPECT_EQ(shot.pixelColor(822, 192), Q(toolkit::clBlack));  // its last point, over the axis
}

TEST_F(RetainedPlot, SurvivesRepaintScrollingAndResizing) {
  form->Button1->Click();
  toolkit::ClientOf(*form)->repaint();
  EXPECT_EQ(At(251, 400), Q(toolkit::clRed));
  EXPECT_EQ(At(160, 635), Q(toolkit::clBlack));
  EXPECT_EQ(At(822, 192), Q(toolkit::clBlack));
  toolkit::ScrollTo(*form, 50, 0);
  QApplication::processEvents();
  EXPECT_EQ(At(201, 400), Q(toolkit::clRed)) << "the plot scrolls with the content";
  EXPECT_EQ(At(108, 300), Q(toolkit::clPurple));
  toolkit::ScrollTo(*form, 0, 0);
  toolkit::WindowOf(*form)->resize(1000, 800);
  QApplication::processEvents();
  EXPECT_EQ(At(251, 400), Q(toolkit::clRed));
  EXPECT_EQ(At(158, 300), Q(toolkit::clPurple));
}

TEST_F(RetainedPlot, DrawAfterScrollingUsesClientCoordinates) {
  toolkit::ScrollTo(*form, 60, 0);
  QApplication::processEvents();
  form->Button1->Click();
  EXPECT_EQ(At(251, 400), Q(toolkit::clRed));
  toolkit::ScrollTo(*form, 0, 0);
  QApplication::processEvents();
  EXPECT_EQ(At(311, 400), Q(toolkit::clRed));
}

TEST_F(RetainedPlot, WhatWasDrawnBeforeAFaultStaysUntilCleared) {
  form->Edit1->SetText("1");
  form->Edit2->SetText("1");
  form->Edit5->SetText("4");
  form->Button1->Click();
  ASSERT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(At(158, 300), Q(toolkit::clPurple));
  EXPECT_EQ(At(700, 500), Q(toolkit::clWhite));
  form->Button3->Click();
  EXPECT_EQ(At(158, 300), Q(toolkit::clOlive));
  EXPECT_EQ(At(700, 500), Q(toolkit::clOlive));
}

TEST_F(RetainedPlot, LabelsLieBelowThePlotAndBoxesAbove) {
  EXPECT_EQ(At(748, 40), Q(toolkit::clSilver)) << "Label2's background";
  EXPECT_EQ(At(10, 10), Q(toolkit::clOlive));
  // A hidden result box shows what lies beneath it.
  EXPECT_EQ(At(30, 390), Q(toolkit::clOlive));
}

// Drawing at a very wide, then a very tall size, then back: what is kept of
// the plot follows what is on screen, not the largest size ever seen.
TEST_F(RetainedPlot, MemoryFollowsTheWindowNotItsSizeHistory) {
  EXPECT_EQ(toolkit::RetainedPrimitiveCount(*form), 0u) << "nothing is kept before the first draw";
  form->Button1->Click();
  const std::size_t oneDraw = toolkit::RetainedPrimitiveCount(*form);
  const std::size_t before = ResidentBytes();
  for (const QSize size : {QSize(20000, 300), QSize(300, 20000), QSize(835, 672)}) {
    toolkit::WindowOf(*form)->resize(size);
    QApplication::processEvents();
    form->Button1->Click();
    toolkit::ClientOf(*form)->repaint();
  }
  EXPECT_LE(toolkit::RetainedPrimitiveCount(*form), 3 * oneDraw);
  EXPECT_LT(ResidentBytes(), before + 64 * 1024 * 1024);
  EXPECT_EQ(At(158, 300), Q(toolkit::clPurple)) << "the last draw is shown";
}

// A box keeps at most 32767 characters, as edit boxes do; a pasted
// megabyte ends in the message for overlong messages, not in a crash.
TEST_F(WindowTest, HugeAndOddTextsGetTheirMessage) {
  form->Edit1->SetText(std::string(1 << 20, '7'));
  EXPECT_EQ(form->Edit1->Text().size(), 32767u);
  form->Button1->Click();
  form->Edit1->SetText("\x01\xc3\xa8\t");
  form->Button1->Click();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "Format result longer than 4096 characters.");
  EXPECT_EQ(reports[1], "'\x01\xc3\xa8\t' is not a valid floating point value.");
}

TEST_F(WindowTest, LocaleChangeIsReadAgain) {
  UseLocale("C");
  EXPECT_EQ(toolkit::Application->DecimalSeparator(), ".");
  UseLocale("it_IT.UTF-8");
  EXPECT_EQ(toolkit::Application->DecimalSeparator(), ",");
}

TEST_F(WindowTest, ExitQueuesAQuit) {
  bool quit = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  form->Button2->Click();
  EXPECT_FALSE(quit) << "queued, not immediate";
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(quit);
}

}  // namespace
