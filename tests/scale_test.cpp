// The plot's scale: the ticks at round values with their texts, and a
// plot drawn with it keeps every pixel of the frame, the axes and the
// curve.
#include "plot/Scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bits.h"
#include "canvas/Recording.h"
#include "image/Raster.h"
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
  const std::vector<plot::Tick> ticks = plot::ScaleTicks(c.lo, c.hi, c.separator);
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
    const std::vector<plot::Tick> ticks = plot::ScaleTicks(lo, hi, ",");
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
  EXPECT_EQ(texts, 7 + 5) << "every number but -1's, which would run past the box's left edge";
  // Pixel for pixel where the plain plot paints anything but white.
  const image::RgbImage a = image::Rasterize(p, frame.Painted()), b = image::Rasterize(q, frame.Painted());
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x) {
      if (a.At(x, y) != 0xFFFFFF) {
        ASSERT_EQ(b.At(x, y), a.At(x, y)) << x << "," << y;
      }
    }
}

}  // namespace
