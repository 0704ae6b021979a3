// The toolkit's logic that needs neither Qt nor a window: layout scaling,
// scroll bars, what the canvas keeps to paint again, the window's placement
// on the screen, the failure box's text and the units a screen reader
// reads a text by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Recording.h"
#include "toolkit/logic/FailureText.h"
#include "toolkit/logic/FontSizing.h"
#include "toolkit/logic/RetainedDrawing.h"
#include "toolkit/logic/ScrollLayout.h"
#include "toolkit/logic/TextUnits.h"
#include "toolkit/logic/WindowPlacement.h"

namespace {

using namespace toolkit;
using namespace canvas;

TEST(LayoutScaling, FollowsTheTextHeightOfTheWindowFont) {
  EXPECT_EQ(TextHeightAt(96), 13);
  EXPECT_EQ(TextHeightAt(120), 16);
  EXPECT_EQ(TextHeightAt(144), 20);
  EXPECT_EQ(TextHeightAt(72), 10);
  EXPECT_EQ(FontSizedLayout(976, 13), 976);
  EXPECT_EQ(FontSizedLayout(976, 16), 1201);
  EXPECT_EQ(FontSizedLayout(19, 20), 29);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);  // halves away from zero
  EXPECT_EQ(MulDiv(5, 1, 2), 3);
}

// ---- scroll bars ----

struct ScrollCase {
  friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int viewportWidth, viewportHeight;
  ScrollLayout expected;
};

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

// The layout's scroll range is 976 x 601; bars 15 pixels thick.
TEST_P(Scrolling, BarsAndClientFollowTheRange) {
  const ScrollCase& c = GetParam();
  const ScrollLayout got = LayOutScrolling(c.viewportWidth, c.viewportHeight, 976, 601, 15, 15);
  EXPECT_EQ(got.Horizontal, c.expected.Horizontal);
  EXPECT_EQ(got.Vertical, c.expected.Vertical);
  EXPECT_EQ(got.ClientWidth, c.expected.ClientWidth);
  EXPECT_EQ(got.ClientHeight, c.expected.ClientHeight);
  EXPECT_EQ(got.ContentWidth, c.expected.ContentWidth);
  EXPECT_EQ(got.ContentHeight, c.expected.ContentHeight);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Scrolling,
    ::testing::Values(ScrollCase{"as_laid_out", 835, 672, {true, false, 835, 657, 976, 657}},
                      ScrollCase{"everything_fits", 1000, 700, {false, false, 1000, 700, 1000, 700}},
                      // The horizontal bar takes the room that the height needed.
                      ScrollCase{"horizontal_calls_for_vertical", 900, 610, {true, true, 885, 595, 976, 601}},
                      // Wide enough without a vertical bar, not with one.
                      ScrollCase{"vertical_calls_for_horizontal", 980, 500, {true, true, 965, 485, 976, 601}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// ---- what the canvas keeps to paint again ----

canvas::Primitive Frame(int right, int bottom) {
  return {canvas::Primitive::Rectangle, clPurple, clWhite, 158, 128, right, bottom};
}
canvas::Primitive Line(int x1, int y1, int x2, int y2) {
  return {canvas::Primitive::Line, clBlack, clWhite, x1, y1, x2, y2};
}
Placement At(int dx, int dy, int width = 827, int height = 645) { return {dx, dy, {dx, dy, dx + width, dy + height}}; }

TEST(RetainedDrawing, AFrameDropsWhatItCovers) {
  RetainedDrawing kept;
  for (int draw = 0; draw < 100; ++draw) {
    kept.Add(Frame(824, 637), At(0, 0));
    kept.Add(Line(160, 635, 822, 192), At(0, 0));
  }
  EXPECT_EQ(kept.Size(), 2u) << "each draw covers the one before";
  // A smaller frame leaves what sticks out of it.
  kept.Add(Frame(500, 400), At(0, 0));
  ASSERT_EQ(kept.Runs().size(), 1u);
  EXPECT_EQ(kept.Runs()[0].Primitives,
            (std::vector<canvas::Primitive>{Frame(824, 637), Line(160, 635, 822, 192), Frame(500, 400)}));
}

TEST(RetainedDrawing, KeepsPlacementsInContentCoordinates) {
  RetainedDrawing kept;
  kept.Add(Frame(824, 637), At(0, 0));
  // Scrolled by 40: the same frame lands 40 pixels further right in the
  // content and leaves the first one's left strip.
  kept.Add(Frame(824, 637), At(40, 0));
  EXPECT_EQ(kept.Runs().size(), 2u);
  kept.Add(Line(10, 10, 20, 10), At(40, 0));
  EXPECT_EQ(kept.Runs().back().Primitives.size(), 2u) << "same placement, same run";
  // Painted wholly outside the visible client area: nothing to keep.
  EXPECT_TRUE(kept.Add(Line(900, 10, 950, 10), At(0, 0, 800, 600)).Empty());
  EXPECT_EQ(kept.Size(), 3u);
  kept.Clear();
  EXPECT_EQ(kept.Size(), 0u);
}

TEST(RetainedDrawing, BoundsOfWhatIsPaintedAndCovered) {
  EXPECT_EQ(PaintedBounds(Frame(824, 637)), (PixelRect{158, 128, 824, 637})) << "far edges not painted";
  EXPECT_EQ(CoveredArea(Frame(824, 637)), (PixelRect{158, 128, 824, 637}));
  EXPECT_EQ(PaintedBounds(Line(30, 20, 10, 40)), (PixelRect{9, 19, 32, 42})) << "both ends and their caps";
  EXPECT_TRUE(CoveredArea(Line(10, 10, 20, 10)).Empty());
  EXPECT_TRUE(CoveredArea(Frame(158, 637)).Empty()) << "a degenerate rectangle covers nothing";
}

// ---- placement on the screen ----

struct PlacementCase {
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  TBounds available, expected;
};

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The layout's outer frame is 835 x 672 at 6, 86.
TEST_P(WindowPlacement, FitsTheAvailableArea) {
  EXPECT_EQ(FitToScreen({6, 86, 835, 672}, GetParam().available), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    ::testing::Values(
        PlacementCase{"large_screen", {0, 0, 1280, 1024}, {6, 86, 835, 672}},
        PlacementCase{"just_large_enough", {0, 0, 841, 758}, {6, 86, 835, 672}},
        PlacementCase{"moved_to_fit", {0, 0, 840, 700}, {5, 28, 835, 672}},
        PlacementCase{"small_screen", {0, 0, 640, 480}, {0, 0, 640, 480}},
        PlacementCase{"panel_on_top", {0, 100, 1280, 924}, {6, 100, 835, 672}},
        PlacementCase{"unknown_screen", {0, 0, 0, 0}, {6, 86, 835, 672}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// ---- what the failure box shows ----

struct ShownCase {
  friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::string quoted;  // the user's text in "'<text>' is not a valid floating point value."
  std::string shown;   // how the box shows that text, between the isolate marks
};

class ShownMessage : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownMessage, ShowsEveryCharacterAndIsolatesTheUserText) {
  const ShownCase& c = GetParam();
  const std::string tail = "' is not a valid floating point value.";
  FailureReport report;
  report.Text = "'" + c.quoted + tail;
  report.QuotedBegin = 1;
  report.QuotedLength = c.quoted.size();
  EXPECT_EQ(DisplayedFailureText(report), "'\u2068" + c.shown + "\u2069" + tail);
}

const std::string kRlo = "\u202E", kRli = "\u2067", kPdi = "\u2069", kReplacement = "\uFFFD";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownMessage,
    ::testing::Values(
        ShownCase{"plain", "abc", "abc"},
        ShownCase{"nul", std::string("12\0abc", 6), "12\u2400abc"},
        ShownCase{"controls", "\x01\t\n\x1f\x7f", "\u2401\u2409\u240A\u241F\u2421"},
        ShownCase{"line_separators", "a\u2028b\u2029c\u0085d", "a" + kReplacement + "b" + kReplacement + "c" + kReplacement + "d"},
        ShownCase{"not_utf8", "\xff\xc3(\xe2\x82", kReplacement + kReplacement + "(" + kReplacement + kReplacement},
        ShownCase{"overlong_and_surrogate", "\xc0\xaf\xed\xa0\x80", kReplacement + kReplacement + kReplacement + kReplacement + kReplacement},
        ShownCase{"right_to_left_override", kRlo + "abc", kRlo + "abc"},
        ShownCase{"stray_isolate_closer", "x" + kPdi + kRlo, "x" + kReplacement + kRlo},
        ShownCase{"unclosed_isolate", kRli + "abc", kRli + "abc" + kPdi},
        ShownCase{"non_ascii", "\xc3\xa8\xd9\xab", "\xc3\xa8\xd9\xab"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// Spoken, the text loses every mark that sets a direction, its own and the
// user's; the rest stays as shown.
TEST(ShownMessage, SpokenWithoutDirectionMarks) {
  const std::string tail = "' is not a valid floating point value.";
  FailureReport report;
  const std::string quoted = "\u200Fa\u202Eb\u2067c\u2069\u061Cd\x01";
  report.Text = "'" + quoted + tail;
  report.QuotedBegin = 1;
  report.QuotedLength = quoted.size();
  EXPECT_EQ(SpokenFailureText(report), "'abcd\u2401" + tail);
}

TEST(ShownMessage, WithoutAQuotedTextOnlyControlsChange) {
  FailureReport report;
  report.Text = "Floating point overflow.";
  EXPECT_EQ(DisplayedFailureText(report), "Floating point overflow.");
}

// The unit at, before and after an offset, as the text it spans.
struct UnitCase {
  const char* name;
  std::u16string text;
  int offset;
  TextUnit unit;
  std::u16string at, before, after;
};

class TextUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(TextUnits, AnswersTheUnitAtBeforeAndAfter) {
  const UnitCase& c = GetParam();
  const auto text = [&](TextSpan span) { return c.text.substr(span.Start, span.End - span.Start); };
  EXPECT_EQ(text(UnitAt(c.text, c.offset, c.unit)), c.at);
  EXPECT_EQ(text(UnitBefore(c.text, c.offset, c.unit)), c.before);
  EXPECT_EQ(text(UnitAfter(c.text, c.offset, c.unit)), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Box, TextUnits,
    ::testing::Values(
        UnitCase{"a_number_by_words_at_its_start", u"-1", 0, TextUnit::Word, u"-1", u"", u""},
        UnitCase{"a_number_by_characters", u"6,28", 1, TextUnit::Character, u",", u"6", u"2"},
        UnitCase{"the_end_of_the_text", u"6,28", 4, TextUnit::Word, u"", u"6,28", u""},
        UnitCase{"words_with_the_blanks_after_them", u"2 +  3", 2, TextUnit::Word, u"+  ", u"2 ", u"3"},
        UnitCase{"blanks_before_the_first_word", u"  12", 1, TextUnit::Word, u"  ", u"", u"12"},
        UnitCase{"a_surrogate_pair_whole", u"a\U0001D465b", 2, TextUnit::Character, u"\U0001D465", u"a", u"b"},
        UnitCase{"a_line_is_the_whole_text", u"1 2. 3", 3, TextUnit::Line, u"1 2. 3", u"", u""},
        UnitCase{"so_is_a_sentence", u"1 2. 3", 5, TextUnit::Sentence, u"1 2. 3", u"", u""},
        UnitCase{"an_empty_box", u"", 0, TextUnit::Word, u"", u"", u""},
        UnitCase{"outside_the_text", u"12", 7, TextUnit::Character, u"", u"", u""}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
