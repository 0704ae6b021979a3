// Choosing the interval on the plot, in the window model: the texts of a
// span's ends, the wheel's factor, scaling around a point, and going back.
#include "model/reading/Zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Bits.h"
#include "model/UnseenSurface.h"
#include "model/WindowModel.h"
#include "plot/Plot.h"
#include "runtime/NumberText.h"
#include "runtime/NumericEnvironment.h"

namespace {

using model::Box;
using model::IntervalTexts;
using testing_bits::ThrownBy;

// A plot of [a, b] on the client area of 827 x 645: plot box columns 160
// to 822, each 662th of the interval.
model::PlotRecord PlotOf(long double a, long double b) {
  model::PlotRecord plot;
  plot.Frame = plot::PlotFrameFor(827, 645);
  plot.A = testing_bits::R(a);
  plot.B = testing_bits::R(b);
  plot.Drawing.Rectangle(0, 0, 1, 1);  // something is plotted
  return plot;
}

// The two columns may come in either order and may lie outside the plot box; textA belongs to the
// left one and textB to the right one once both are held to 160..822. In "few_ulps" a column is
// exactly one unit in the last place of a long double at 1, so a text one digit shorter would fall
// outside its column.
struct SpanCase {
  friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double a, b;
  int x0, x1;
  const char* separator;
  const char* textA;
  const char* textB;
};

class SpanEnds : public ::testing::TestWithParam<SpanCase> {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

// Each end is the shortest text whose value lies in the column under it,
// and the program reads it back into that column.
TEST_P(SpanEnds, AreTheShortestTextsInTheirColumns) {
  const SpanCase& c = GetParam();
  const model::PlotRecord plot = PlotOf(c.a, c.b);
  const std::optional<IntervalTexts> texts = model::SpanTexts(plot, c.x0, c.x1, c.separator);
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->A, c.textA);
  EXPECT_EQ(texts->B, c.textB);
  const int left = std::min(c.x0, c.x1), right = std::max(c.x0, c.x1);
  for (const auto& [text, x] : {std::pair{texts->A, left}, std::pair{texts->B, right}}) {
    const rt::ExtReal read = rt::RealFromText(text, c.separator);
    EXPECT_EQ(plot::ScaleToPixel(160, 822, plot.A, plot.B, read), std::clamp(x, 160, 822)) << text;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SpanEnds, ::testing::Values(
    SpanCase{"ordinary", -1, 6.28L, 300, 500, ",", "0,54", "2,74"},
    SpanCase{"right_to_left", -1, 6.28L, 500, 300, ",", "0,54", "2,74"},
    SpanCase{"point_separator", -1, 6.28L, 300, 500, ".", "0.54", "2.74"},
    SpanCase{"across_zero", -1, 6.28L, 200, 300, ",", "-0,56", "0,54"},
    SpanCase{"on_the_axis", -1, 6.28L, 251, 400, ",", "0", "1,64"},
    SpanCase{"held_at_the_box", -1, 6.28L, 20, 2000, ",", "-1", "6,28"},
    SpanCase{"reversed_plot", 5, -3, 160, 822, ",", "5", "-3"},
    SpanCase{"few_ulps", 1, 1 + 662 * 0x1p-63L, 161, 164, ",", "1,0000000000000000001", "1,0000000000000000004"},
    SpanCase{"huge", 1e4000L, 2e4000L, 160, 491, ",", "1E4000", "1,5E4000"},
    SpanCase{"denormal", 0, 1e-4940L, 300, 500, ".", "2.11E-4941", "5.14E-4941"}),
    testing_bits::RowName());
// clang-format on

TEST(SpanEnds, NarrowerThanThreeColumnsOrWithNothingPlottedGiveNone) {
  const model::PlotRecord plot = PlotOf(-1, 6.28L);
  EXPECT_FALSE(model::SpanTexts(plot, 300, 300, ","));
  EXPECT_FALSE(model::SpanTexts(plot, 300, 302, ","));
  EXPECT_FALSE(model::SpanTexts(plot, 10, 161, ",")) << "held at the box's edge: two columns";
  EXPECT_TRUE(model::SpanTexts(plot, 300, 303, ","));
  EXPECT_FALSE(model::SpanTexts(model::PlotRecord{}, 300, 500, ","));
}

TEST(Wheel, ANotchIsFourFifthsOrFiveFourthsAndFinerTurnsInProportion) {
  EXPECT_EQ(model::WheelFactor(120), 0.8L);
  EXPECT_EQ(model::WheelFactor(-120), 1.25L);
  EXPECT_NEAR_EXT(model::WheelFactor(240), 0.64L, 1e-18L);
  EXPECT_NEAR_EXT(model::WheelFactor(60), std::sqrt(0.8L), 1e-18L);
  EXPECT_NEAR_EXT(model::WheelFactor(-30), std::pow(1.25L, 0.25L), 1e-18L);
  EXPECT_EQ(model::WheelFactor(0), 1.0L);
}

// Around the abscissa under the pointer, which stays where it was.
TEST(Wheel, ScalesAroundThePoint) {
  rt::InitNumericEnvironment();
  const model::PlotRecord plot = PlotOf(-1, 6.28L);
  EXPECT_EQ(model::ZoomedTexts(plot, 0, 0.8L, ","), (IntervalTexts{"-0,8", "5,02"}));
  EXPECT_EQ(model::ZoomedTexts(plot, 2.64L, 1.25L, ","), (IntervalTexts{"-1,91", "7,19"}));
  EXPECT_FALSE(model::ZoomedTexts(PlotOf(-1e4932L, 1e4932L), 0, 1.25L, ",")) << "beyond the largest value";
}

// Moving the interval: both ends by the same distance, each the shortest
// text within half a column of the plot it gives.
TEST(Move, ShiftsBothEndsByADragOrATenthOfTheSpan) {
  rt::InitNumericEnvironment();
  const model::PlotRecord plot = PlotOf(-1, 6.28L);  // 662 columns of 0,011 each
  EXPECT_EQ(model::StepTexts(plot, +1, ","), (IntervalTexts{"-0,27", "7,01"}));
  EXPECT_EQ(model::StepTexts(plot, -1, "."), (IntervalTexts{"-1.73", "5.55"}));
  // A drag of 100 columns to the right: the curve follows the pointer,
  // the interval goes left by 100 columns' worth.
  EXPECT_EQ(model::DraggedTexts(plot, 100, ","), (IntervalTexts{"-2,1", "5,18"}));
  EXPECT_EQ(model::DraggedTexts(plot, -100, ","), (IntervalTexts{"0,1", "7,38"}));
  EXPECT_FALSE(model::DraggedTexts(plot, 2, ",")) << "a slip, as a zoom's";
  // A reversed interval moves the other way along its own direction.
  EXPECT_EQ(model::StepTexts(PlotOf(6.28L, -1), +1, ","), (IntervalTexts{"5,55", "-1,73"}));
  // Texts within half a column, and read back in it.
  for (const long double span : {1e-15L, 3.0L, 1e30L}) {
    const model::PlotRecord p = PlotOf(1, 1 + span);
    const std::optional<IntervalTexts> moved = model::StepTexts(p, +1, ",");
    ASSERT_TRUE(moved);
    const long double column = span / 662;
    EXPECT_LE(std::fabs(testing_bits::L(rt::RealFromText(moved->A, ",").value()) - (1 + span / 10)), column / 2)
        << moved->A;
    EXPECT_LE(std::fabs(testing_bits::L(rt::RealFromText(moved->B, ",").value()) - (1 + span * 1.1L)), column / 2)
        << moved->B;
  }
  EXPECT_FALSE(model::StepTexts(PlotOf(-1e4932L, 1e4932L), +1, ",")) << "beyond the largest value";
  EXPECT_FALSE(model::StepTexts(model::PlotRecord{}, +1, ",")) << "nothing plotted";
}

// ---- the model: zoom, back, and a new history ----

class ModelZoom : public ::testing::Test {
 protected:
  // The first draw matters: it plots the model's initial interval, -1 to 6,28, which is where the
  // histories below begin.
  void SetUp() override {
    rt::InitNumericEnvironment();
    Draw();
  }
  void Draw() { model.Draw(surface, ","); }
  void Zoom(std::string a, std::string b) { model.Zoom({std::move(a), std::move(b)}, surface, ","); }
  std::string Interval() const { return model.Text(Box::A) + " " + model.Text(Box::B); }

  model::UnseenSurface surface{827, 645};
  model::WindowModel model;
};

// The history works as a stack of the intervals left behind: after three zooms it holds "-1 6,28",
// "0 3" and "1 2", and going back takes them from the last.
TEST_F(ModelZoom, DrawsAsDisegnaWithTheNewEndsAndGoesBackThroughThem) {
  ASSERT_EQ(Interval(), "-1 6,28");
  Zoom("0", "3");
  EXPECT_EQ(Interval(), "0 3");
  EXPECT_EQ(model.Plot().A.value(), 0.0L);
  EXPECT_EQ(model.Plot().B.value(), 3.0L);
  EXPECT_EQ(model.Text(Box::YMin), "0,00") << "the results of the new interval";
  Zoom("1", "2");
  Zoom("1,5", "1,75");
  for (const char* before : {"1 2", "0 3", "-1 6,28"}) {
    ASSERT_TRUE(model.ZoomBack(surface, ","));
    EXPECT_EQ(Interval(), before);
    // Going back must also redraw: the plotted end has to agree with the restored text, not just
    // the box.
    EXPECT_EQ(model.Plot().B.value(), rt::RealFromText(model.Text(Box::B), ",").value());
  }
  EXPECT_FALSE(model.ZoomBackOn());
  EXPECT_FALSE(model.ZoomBack(surface, ",")) << "nothing to go back to";
  EXPECT_EQ(Interval(), "-1 6,28");
}

// Typing into a or b does not drop the history at once; the next draw does. Typing into another
// box, followed by a draw, keeps it.
TEST_F(ModelZoom, ADrawAfterTypingIntoAOrBStartsANewHistory) {
  Zoom("0", "3");
  model.Typed(Box::Choice, "4");  // not the interval: the history stays
  Draw();
  EXPECT_TRUE(model.ZoomBackOn());
  model.Typed(Box::B, "4");
  EXPECT_TRUE(model.ZoomBackOn()) << "not before the draw";
  Draw();
  EXPECT_FALSE(model.ZoomBackOn());
  Zoom("1", "2");
  model.Clear();
  EXPECT_FALSE(model.ZoomOn());
  EXPECT_FALSE(model.ZoomBackOn()) << "Svuota forgets the zooms";
}

// A move is a zoom that keeps the span: it joins the same history.
TEST_F(ModelZoom, AMoveJoinsTheHistory) {
  Zoom("0", "3");
  const std::optional<IntervalTexts> moved = model::StepTexts(model.Plot(), +1, ",");
  ASSERT_TRUE(moved);
  model.Zoom(*moved, surface, ",");
  EXPECT_EQ(Interval(), "0,3 3,3");
  ASSERT_TRUE(model.ZoomBack(surface, ","));
  EXPECT_EQ(Interval(), "0 3");
}

TEST_F(ModelZoom, RemembersTheLastHundred) {
  // The 101 zooms leave behind "-1 6,28" and then "0 1" to "0 100", one interval more than is
  // kept. The oldest goes, so the hundredth step back ends at "0 1".
  for (int i = 1; i <= 101; ++i) Zoom("0", std::to_string(i));
  int backs = 0;
  while (model.ZoomBack(surface, ",")) ++backs;
  EXPECT_EQ(backs, 100);
  EXPECT_EQ(Interval(), "0 1") << "the interval before the first zoom is forgotten";
}

// A zoom that fails draws as "DISEGNA" would fail: a and b stay as set.
TEST_F(ModelZoom, AFailureLeavesTheNewEnds) {
  // Choice 3 has no value at 0. The draw over -1 to 6,28 succeeds, while the zoom to "0" puts an
  // end exactly there and throws.
  model.Typed(Box::Choice, "3");
  Draw();
  const auto fault = ThrownBy<rt::ArithmeticFault>([&] { Zoom("0", "1"); });
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind(), rt::FaultKind::InvalidOperation);
  EXPECT_EQ(Interval(), "0 1");
  EXPECT_FALSE(model.Visible(Box::YMin));
  // The interval was remembered although the zoom's draw threw, so the user can still return from
  // a failed zoom.
  ASSERT_TRUE(model.ZoomBack(surface, ","));
  EXPECT_EQ(Interval(), "-1 6,28");
}

}  // namespace
