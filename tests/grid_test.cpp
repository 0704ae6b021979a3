// The plot's scale: the ticks at round values with their texts, and a
// plot drawn with it keeps every pixel of the frame, the axes and the
// curve.
#include "plot/Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bits.h"
#include "canvas/Recording.h"
#include "image/Raster.h"
#include "plot/Plot.h"
#include "runtime/NumericEnvironment.h"

namespace {

struct TickCase {
  friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double lo, hi;
  const char* separator;
  std::vector<std::string> texts;
};

// (at the precision the program sets: Windows starts the x87 unit at 53 bits)
class Ticks : public testing_bits::NumericTestWithParam<TickCase> {};

TEST_P(Ticks, AreRoundValuesWrittenWithTheDigitsThatTellThemApart) {
  const TickCase& c = GetParam();
  const std::vector<plot::Tick> ticks = plot::GridTicks(testing_bits::R(c.lo), testing_bits::R(c.hi), c.separator);
  std::vector<std::string> texts;
  for (const plot::Tick& tick : ticks) texts.push_back(tick.Text);
  EXPECT_EQ(texts, c.texts);
  if (ticks.empty()) return;
  EXPECT_GE(ticks.size(), 4u);
  EXPECT_LE(ticks.size(), 10u);
  const long double lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
  const long double slack = (hi - lo) * 1e-9L + (std::fabs(lo) + std::fabs(hi)) * 1e-18L;
  for (const plot::Tick& tick : ticks) {  // (an end's multiple may be a rounding past it)
    EXPECT_GE(tick.Value, lo - slack);
    EXPECT_LE(tick.Value, hi + slack);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Ticks, ::testing::Values(
    TickCase{"ordinary", -1, 6.28L, ",", {"-1", "0", "1", "2", "3", "4", "5", "6"}},
    TickCase{"halves", -2.29L, 0.32L, ",", {"-2", "-1,5", "-1", "-0,5", "0"}},
    TickCase{"with_a_point", -2.29L, 0.32L, ".", {"-2", "-1.5", "-1", "-0.5", "0"}},
    TickCase{"reversed", 6.28L, -1, ",", {"-1", "0", "1", "2", "3", "4", "5", "6"}},
    TickCase{"negative", -0.0042L, -0.0011L, ",", {"-0,004", "-0,0035", "-0,003", "-0,0025", "-0,002", "-0,0015"}},
    TickCase{"tiny", 1, 1 + 4e-15L, ",",
             {"1", "1,0000000000000005", "1,000000000000001", "1,0000000000000015", "1,000000000000002",
              "1,0000000000000025", "1,000000000000003", "1,0000000000000035", "1,000000000000004"}},
    TickCase{"huge", 1e300L, 5e300L, ",", {"1E300", "1,5E300", "2E300", "2,5E300", "3E300", "3,5E300",
                                          "4E300", "4,5E300", "5E300"}},
    TickCase{"empty_span", 2, 2, ",", {}},
    TickCase{"not_finite", -1e4932L, 1e4932L, ",", {}},
    TickCase{"finer_than_the_values", 1, 1 + 1e-19L, ",", {}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A span of a few units in the last place of its ends: at most ten ticks,
// each text its own (the last digits are the platform's roundings).
TEST(TicksOfAFewUnitsInTheLastPlace, EndAndTellTheirValuesApart) {
  rt::InitNumericEnvironment();
  for (int units = 2; units <= 6; ++units) {
    const long double lo = 1, hi = 1 + units * 1.0842021724855044340e-19L;
    const std::vector<plot::Tick> ticks = plot::GridTicks(testing_bits::R(lo), testing_bits::R(hi), ",");
    EXPECT_LE(ticks.size(), 10u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NE(ticks[i].Text, ticks[i - 1].Text) << units;
  }
}

// The same drawing with the scale: what it adds lies between the frame
// and the axes, and the frame's, the axes' and the curve's pixels are
// those of the plot without it.
class Scale : public testing_bits::NumericTest {};

TEST_F(Scale, KeepsTheFramesTheAxesAndTheCurvesPixels) {
  curves::CurveState s;
  s.Params = {-1, 1, 0, 0, 1, 0};
  s.A = -1.0L;
  s.B = 6.28L;
  s.SampleCurve(1);
  const plot::PlotFrame frame = plot::PlotFrameFor(827, 645);
  canvas::Drawing plain, scaled;
  plot::DrawPlot(plain, s.Tables, s.A, s.B, frame);
  plot::DrawPlot(scaled, s.Tables, s.A, s.B, frame, {true, ","});
  const auto& p = plain.Primitives();
  const auto& q = scaled.Primitives();
  ASSERT_GT(q.size(), p.size());
  const std::size_t added = q.size() - p.size();
  EXPECT_EQ(q.front(), p.front()) << "the frame first";
  EXPECT_TRUE(std::equal(p.begin() + 1, p.end(), q.begin() + 1 + static_cast<long>(added))) << "then all as before";
  int texts = 0;
  for (std::size_t i = 1; i <= added; ++i) {
    const canvas::PixelRect r = canvas::PaintedBounds(q[i]);
    EXPECT_GE(r.Left, frame.Box.Left - 1);
    EXPECT_LE(r.Right, frame.Box.Right + 2);
    texts += q[i].kind == canvas::Primitive::Text;
  }
  EXPECT_EQ(texts, 7 + 3) << "0 to 6 along x (the curve rises through -1's place); 0, -0,5 and -1 up y";
  // Pixel for pixel where the plain plot paints anything but white.
  const image::RgbImage a = image::Rasterize(p, frame.Painted()), b = image::Rasterize(q, frame.Painted());
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x) {
      if (a.At(x, y) != 0xFFFFFF) {
        ASSERT_EQ(b.At(x, y), a.At(x, y)) << x << "," << y;
      }
    }
}

// The numbers of the scale over a table of plots: each on its white
// backing, within the plot box, beside its own line (never on it), clear
// of every other number, and no pixel of what is drawn over the scale (the
// axes and the curve) falls on one; an end of the interval that is a tick
// is numbered where the curve leaves room.
struct ScaleCase {
  const char* name;
  int choice;
  long double a, b;
};

class ScaleNumbers : public testing_bits::NumericTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleNumbers, LieBesideTheirLinesAndNothingCrossesThem) {
  const ScaleCase& c = GetParam();
  curves::CurveState s;
  s.Params = {-1, 1, 0, 0, 1, 0};
  s.A = testing_bits::R(c.a);
  s.B = testing_bits::R(c.b);
  try {
    s.SampleCurve(c.choice);
  } catch (const rt::ArithmeticFault&) {
  }
  const plot::PlotFrame frame = plot::PlotFrameFor(827, 645);
  canvas::Drawing drawing;
  try {
    plot::DrawPlot(drawing, s.Tables, s.A, s.B, frame, {true, ","});
  } catch (const rt::ArithmeticFault&) {
  }
  const auto& p = drawing.Primitives();
  // The scale's part: from after the frame to the last number.
  std::vector<canvas::PixelRect> numbers;
  std::size_t scaleEnd = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i].kind == canvas::Primitive::Text) {
      ASSERT_GE(i, 1u);
      const canvas::Primitive& backing = p[i - 1];
      ASSERT_EQ(backing.kind, canvas::Primitive::Rectangle) << p[i].text;
      EXPECT_EQ(backing.brush, canvas::clWhite) << p[i].text;
      numbers.push_back(canvas::PaintedBounds(backing));
      scaleEnd = i + 1;
      EXPECT_EQ(p[i].text.find('e'), std::string::npos) << p[i].text << ": no C notation";
    }
  ASSERT_GE(numbers.size(), 2u);
  const canvas::PixelRect& box = frame.Box;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const canvas::PixelRect& n = numbers[i];
    EXPECT_TRUE(n.Left > box.Left && n.Right < box.Right && n.Top > box.Top && n.Bottom < box.Bottom) << i;
    EXPECT_GE(n.Height(), canvas::kTextPixels) << "legible: at least the font's height";
    for (std::size_t j = i + 1; j < numbers.size(); ++j)
      EXPECT_FALSE(n.Left < numbers[j].Right && numbers[j].Left < n.Right && n.Top < numbers[j].Bottom &&
                   numbers[j].Top < n.Bottom)
          << i << " and " << j << " overlap";
  }
  // Every pixel painted over the scale: none on a number.
  const std::vector<canvas::Primitive> over(p.begin() + static_cast<long>(scaleEnd), p.end());
  const image::RgbImage painted = image::Rasterize(over, {0, 0, 827, 645});
  const image::RgbImage empty = image::Rasterize({}, {0, 0, 827, 645});
  for (const canvas::PixelRect& n : numbers)
    for (int y = n.Top; y < n.Bottom; ++y)
      for (int x = n.Left; x < n.Right; ++x)
        ASSERT_EQ(painted.At(x, y), empty.At(x, y)) << "something drawn over a number at " << x << "," << y;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plots, ScaleNumbers,
    ::testing::Values(
        ScaleCase{"damped_sine", 1, -1, 6.28L}, ScaleCase{"sinc_over_twenty", 3, -10, 10},
        ScaleCase{"cubes_over_five_hundred", 4, 0, 500}, ScaleCase{"sinc_from_minus_250", 3, -250, 150},
        ScaleCase{"rational_with_a_pole", 2, -3, 2.5L}, ScaleCase{"tiny_interval", 4, 1, 1.000001L},
        ScaleCase{"huge_interval", 2, -5e8L, 5e8L}, ScaleCase{"reversed", 1, 6.28L, -1}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
