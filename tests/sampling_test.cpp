// The sampling into the two tables and the extremes.
#include "curves/Sampling.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Bits.h"
#include "runtime/NumberText.h"
#include "runtime/NumericEnvironment.h"

namespace {

using curves::CurveState;
using curves::kSampleCount;
using rt::ArithmeticFault;
using rt::ExtReal;
using rt::FaultKind;
using testing_bits::FaultOf;
using testing_bits::Opaque;
using testing_bits::SameBits;

class Sampling : public testing_bits::NumericTest {
 protected:
  // A fresh state with the default coefficients over [a, b].
  static CurveState Over(long double a, long double b) {
    CurveState s;
    // Tests that need another curve replace these coefficients after calling Over and before
    // SampleCurve.
    s.Params = {-1, 1, 0, 0, 1, 0};
    s.A = testing_bits::R(Opaque(a));
    s.B = testing_bits::R(Opaque(b));
    return s;
  }
};

// Compares the ten stored bytes, so a constant off by a single bit fails. It needs no fixture, as
// nothing is computed here.
TEST(InvSampleSpan, IsTheNearestExtendedRealToOneThreeHundredth) {
  const std::array<std::uint8_t, 10> expected{0x0E, 0x74, 0xDA, 0x40, 0xA7, 0x0D, 0x74, 0xDA, 0xF6, 0x3F};
  EXPECT_EQ(testing_bits::Bytes80(curves::InvSampleSpan), expected);
}

TEST_F(Sampling, StepIsAMultiplicationByTheReciprocal) {
  CurveState s = Over(-1, 6.28L);
  s.SampleCurve(4);
  // B - A for this interval, 6.28 - (-1) = 7.28, computed in the same precision as the code under
  // test so that the bits can agree.
  const long double span = 6.28L + 1;
  EXPECT_TRUE(SameBits(s.Tables.Step.value(), Opaque(span) * curves::InvSampleSpan));
  // For [-1, 10] the multiplication and a division by 300 differ in the last bit.
  CurveState eleven = Over(-1, 10);
  eleven.SampleCurve(4);
  EXPECT_TRUE(SameBits(eleven.Tables.Step.value(), Opaque(11.0L) * curves::InvSampleSpan));
  // Guards the choice of the interval: if both ways gave the same bits for 11, the check above
  // could not notice a step computed by division.
  EXPECT_FALSE(SameBits(eleven.Tables.Step.value(), testing_bits::R(Opaque(11.0L)) / 300));
}

TEST_F(Sampling, AbscissaeAreAccumulated) {
  CurveState s = Over(-1, 6.28L);
  s.SampleCurve(4);
  // Starts one step before A, so that the first addition yields sample 0. The loop then repeats
  // the additions in the same order, rounding errors included; computing A + i * Step instead
  // would round differently.
  rt::Raw x = -1 - s.Tables.Step.value();
  for (int i = 0; i < kSampleCount; ++i) {
    x = x + s.Tables.Step.value();
    ASSERT_TRUE(SameBits(s.Tables.XSample[i].value(), x)) << i;
  }
  EXPECT_TRUE(SameBits(s.Tables.XCur, s.Tables.XSample[300]));
  EXPECT_NE(s.Tables.XSample[300].value(), 6.28L) << "accumulated, not B";
}

// The expected values are the displayed texts, with two decimals and a decimal comma, so these
// rows do not check the last bits.
struct DefaultCase {
  friend void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "curve " << c.choice; }
  int choice;
  const char *yMin, *xAtYMin, *yMax, *xAtYMax;
};

class DefaultCurves : public Sampling, public ::testing::WithParamInterface<DefaultCase> {};

// The defaults of a fresh window: a = -1, b = 6.28, coefficients -1 1 0 0 1 0.
TEST_P(DefaultCurves, ExtremesAndWhereTheyLie) {
  const DefaultCase& c = GetParam();
  CurveState s = Over(-1, 6.28L);
  s.SampleCurve(c.choice);
  EXPECT_EQ(rt::ResultText(s.Tables.YMin, ","), c.yMin);
  EXPECT_EQ(rt::ResultText(s.Tables.XAtYMin, ","), c.xAtYMin);
  EXPECT_EQ(rt::ResultText(s.Tables.YMax, ","), c.yMax);
  EXPECT_EQ(rt::ResultText(s.Tables.XAtYMax, ","), c.xAtYMax);
}

// Curve 3 faults at 0, but these samples step over it: the step is about 0.02427, so sample 41
// lies at -1 + 41 * 0.02427, about -0.005, shown as -0,01. The lambda names the rows without a
// space, which GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Choices, DefaultCurves,
                         ::testing::Values(DefaultCase{1, "-2,29", "-1,00", "0,32", "0,80"},
                                           DefaultCase{2, "-5,28", "6,28", "2,00", "-1,00"},
                                           DefaultCase{3, "-0,22", "4,48", "1,00", "-0,01"},
                                           DefaultCase{4, "-1,00", "3,15", "1,00", "1,57"}),
                         [](const auto& row) { return "curve" + std::to_string(row.param.choice); });

// With A equal to B the step is 0, and all the samples fall on one point instead of raising a
// fault.
TEST_F(Sampling, EmptyIntervalRepeatsOneAbscissa) {
  CurveState s = Over(2, 2);
  s.SampleCurve(4);
  EXPECT_EQ(s.Tables.Step.value(), 0.0L);
  for (int i = 0; i < kSampleCount; ++i) ASSERT_EQ(s.Tables.XSample[i].value(), 2.0L);
  EXPECT_TRUE(SameBits(s.Tables.YMin, s.Tables.YMax));
  EXPECT_EQ(s.Tables.XAtYMin.value(), 2.0L);
  EXPECT_EQ(s.Tables.XAtYMax.value(), 2.0L);
}

// A greater than B is accepted as it is: the ends are not swapped, sample 0 stays at A and the
// step is -2/300.
TEST_F(Sampling, ReversedIntervalRunsDownwards) {
  CurveState s = Over(1, -1);
  s.SampleCurve(4);
  EXPECT_LT(s.Tables.Step.value(), 0.0L);
  EXPECT_EQ(s.Tables.XSample[0].value(), 1.0L);
  for (int i = 1; i < kSampleCount; ++i) ASSERT_LT(s.Tables.XSample[i], s.Tables.XSample[i - 1]);
}

// Choices 10 and 25 select no curve. The abscissae are still computed anew, while the ordinates
// stay: zeros in a fresh state, the previous curve's in a drawn one. The extremes are then taken
// from those kept ordinates.
TEST_F(Sampling, UnknownChoiceKeepsTheOrdinates) {
  CurveState fresh = Over(-1, 6.28L);
  fresh.SampleCurve(10);
  EXPECT_EQ(fresh.Tables.YMin.value(), 0.0L);
  EXPECT_EQ(fresh.Tables.YMax.value(), 0.0L);
  EXPECT_TRUE(SameBits(fresh.Tables.XAtYMin, fresh.Tables.XSample[0]));
  EXPECT_TRUE(SameBits(fresh.Tables.XAtYMax, fresh.Tables.XSample[0]));

  CurveState drawn = Over(-1, 6.28L);
  drawn.SampleCurve(4);
  // A copy, not a reference, so it still holds curve 4's ordinates after the second call.
  const auto ordinates = drawn.Tables.YSample;
  const ExtReal yMin = drawn.Tables.YMin;
  drawn.A = 10;
  drawn.B = 20;
  drawn.SampleCurve(25);
  EXPECT_EQ(std::memcmp(&ordinates, &drawn.Tables.YSample, sizeof ordinates), 0);
  EXPECT_EQ(drawn.Tables.XSample[0].value(), 10.0L);
  EXPECT_TRUE(SameBits(drawn.Tables.YMin, yMin));
}

// However large or small the ordinates, the extremes are samples' values
// at samples' abscissae.
TEST_F(Sampling, ExtremesAreSamplesWhateverTheirSize) {
  // YMin starts from 1e10, and every ordinate here is larger, so a plain "less than YMin" test
  // would never replace that start value. The maximum is compared with sample 300 rather than with
  // 2e6, since the accumulated last abscissa need not equal B.
  CurveState square = Over(1e6L, 2e6L);
  square.Params = {1, 0, 0, 0, 0, 1};  // x^2, every ordinate above 1e10
  square.SampleCurve(2);
  EXPECT_EQ(square.Tables.YMin.value(), 1e12L);
  EXPECT_EQ(square.Tables.XAtYMin.value(), 1e6L);
  EXPECT_TRUE(SameBits(square.Tables.YMax, square.Tables.YSample[300]));
  EXPECT_TRUE(SameBits(square.Tables.XAtYMax, square.Tables.XSample[300]));

  // Constants on and beyond the start values: 1e10 equals YMin's own start, so the right value
  // alone would not prove that a sample was taken; the abscissa checks do.
  for (const long double value : {2e10L, 1e10L, -1e10L, -3e10L}) {
    CurveState constant = Over(-1, 1);
    constant.Params = {0, 0, testing_bits::R(value), 0, 0, 1};
    constant.SampleCurve(2);
    EXPECT_EQ(constant.Tables.YMin.value(), value);
    EXPECT_EQ(constant.Tables.YMax.value(), value);
    EXPECT_TRUE(SameBits(constant.Tables.XAtYMin, constant.Tables.XSample[0])) << value;
    EXPECT_TRUE(SameBits(constant.Tables.XAtYMax, constant.Tables.XSample[0])) << value;
  }
}

// Equal ordinates do not move an extreme: the 300 later samples tie with the first, which keeps
// both.
TEST_F(Sampling, ConstantCurveTakesBothExtremesAtTheFirstSample) {
  CurveState s = Over(-1, 1);
  s.Params = {0, 0, 3, 0, 0, 1};
  s.SampleCurve(2);
  EXPECT_EQ(s.Tables.YMin.value(), 3.0L);
  EXPECT_EQ(s.Tables.YMax.value(), 3.0L);
  EXPECT_TRUE(SameBits(s.Tables.XAtYMin, s.Tables.XSample[0]));
  EXPECT_TRUE(SameBits(s.Tables.XAtYMax, s.Tables.XSample[0]));
}

// Over [-150, 150] the step is exactly 1 and sample 150 is exactly 0.
TEST_F(Sampling, FaultLeavesWhatWasStored) {
  CurveState s = Over(-150, 150);
  // The 7 marks ordinates that the run never wrote.
  for (auto& y : s.Tables.YSample) y = 7;
  EXPECT_EQ(FaultOf([&] { s.SampleCurve(3); }), FaultKind::InvalidOperation);
  EXPECT_EQ(s.Tables.Step.value(), 1.0L);
  EXPECT_EQ(s.Tables.XSample[150].value(), 0.0L);
  EXPECT_EQ(s.Tables.XCur.value(), 0.0L);
  // The abscissa is stored before its ordinate is computed, so entry 150 has its x but still the
  // mark as its y. Entry 151 keeps the 0 of a fresh state; had the loop gone on it would be 1.
  EXPECT_EQ(s.Tables.XSample[151].value(), 0.0L) << "not reached";
  EXPECT_NE(s.Tables.YSample[149].value(), 7.0L);
  EXPECT_EQ(s.Tables.YSample[150].value(), 7.0L);
  EXPECT_EQ(s.Tables.YSample[151].value(), 7.0L);
  // The extremes describe samples 0 to 149 only.
  long double lo = 1e10L, hi = -1e10L;
  // Works the extremes out again from the stored ordinates. They match only if sampling updates
  // them after each sample, not in a pass at the end that the fault would have skipped.
  for (int i = 0; i < 150; ++i) {
    lo = std::min(lo, testing_bits::L(s.Tables.YSample[i].value()));
    hi = std::max(hi, testing_bits::L(s.Tables.YSample[i].value()));
  }
  EXPECT_EQ(s.Tables.YMin.value(), lo);
  EXPECT_EQ(s.Tables.YMax.value(), hi);
}

TEST_F(Sampling, FaultInTheStepIsReported) {
  // B - A is twice the largest long double, so the fault arises before any sample is computed.
  CurveState s = Over(-std::numeric_limits<long double>::max(), std::numeric_limits<long double>::max());
  EXPECT_THROW(s.SampleCurve(4), ArithmeticFault);
  EXPECT_EQ(s.Tables.YMin.value(), 1e10L) << "sentinels were set before the step";
}

}  // namespace
