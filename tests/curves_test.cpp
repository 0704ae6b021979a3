// The four curve routines: values, faults, and the fast path that must
// compute the same bits and report the same first fault as the checked one.
#include "curves/Curves.h"

#include <gtest/gtest.h>

#include "Bits.h"
#include "runtime/NumericEnvironment.h"

namespace {

using curves::CurveParams;
using rt::ArithmeticFault;
using rt::ExtReal;
using rt::FaultKind;
using testing_bits::FaultOf;
using testing_bits::NumericTestWithParam;
using testing_bits::O;
using testing_bits::Opaque;
using testing_bits::RowName;
using testing_bits::SameBits;
using testing_bits::ValueCase;

const CurveParams kDefaults{-1, 1, 0, 0, 1, 0};

ExtReal ExpTrig(const CurveParams& c, ExtReal x) { return curves::ExpTrigCurve(c.p, c.q, c.r, c.w, c.L, c.M, x); }
ExtReal Rational(const CurveParams& c, ExtReal x) { return curves::RationalCurve(c.p, c.q, c.r, c.w, c.L, c.M, x); }

class Curves : public testing_bits::NumericTest {};

// (-x^2 + x) / x is 1 - x away from 0.
class RationalDefaults : public NumericTestWithParam<ValueCase> {};

TEST_P(RationalDefaults, IsOneMinusX) {
  const long double x = GetParam().x;
  EXPECT_EQ(Rational(kDefaults, O(x)).value(), 1 - x);
}

INSTANTIATE_TEST_SUITE_P(Cases, RationalDefaults,
                         ::testing::Values(ValueCase{"two", 2.0L}, ValueCase{"minus_three", -3.0L},
                                           ValueCase{"half", 0.5L}, ValueCase{"default_b", 6.28L}),
                         RowName());

TEST_F(Curves, ValuesWithTheDefaultCoefficients) {
  // exp(-x) * sin(x): the cosine term is M * cos(0) = 0.
  EXPECT_NEAR_EXT(ExpTrig(kDefaults, O(1)).value(), 0.36787944117144233L * 0.8414709848078965L, 1e-17L);
  EXPECT_EQ(ExpTrig(kDefaults, O(0)).value(), 0.0L);
  EXPECT_EQ(curves::CubeSumCurve(O(0)).value(), 1.0L);
  EXPECT_NEAR_EXT(curves::SincCurve(O(1)).value(), 0.8414709848078965L, 1e-17L);
}

TEST_F(Curves, HugeArgumentsHaveZeroSineAndCosine) {
  EXPECT_EQ(curves::SincCurve(O(1e19L)).value(), 0.0L);
  EXPECT_EQ(curves::CubeSumCurve(O(1e19L)).value(), 0.0L);
}

struct CurveFault {
  friend void PrintTo(const CurveFault& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<ExtReal()> evaluate;
  FaultKind kind;
};

class CurveFaults : public NumericTestWithParam<CurveFault> {};

TEST_P(CurveFaults, FirstFaultIsReported) { EXPECT_EQ(FaultOf(GetParam().evaluate), GetParam().kind); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFaults,
    ::testing::Values(CurveFault{"sinc_at_zero", [] { return curves::SincCurve(O(0)); }, FaultKind::InvalidOperation},
                      CurveFault{"rational_defaults_at_zero", [] { return Rational(kDefaults, O(0)); },
                                 FaultKind::InvalidOperation},
                      // x^2 / (x - 1) at its pole.
                      CurveFault{"rational_pole",
                                 [] {
                                   return Rational({1, 0, 0, 0, 1, -1}, O(1));
                                 },
                                 FaultKind::DivisionByZero},
                      // The product p*x overflows first; the infinite exponent would then
                      // give inf - inf, an invalid operation, if only the last flags counted.
                      CurveFault{"exp_trig_product_overflow",
                                 [] {
                                   return ExpTrig({1e4000L, 1, 0, 0, 1, 0}, O(1e1000L));
                                 },
                                 FaultKind::Overflow},
                      CurveFault{"exp_trig_exponential_overflow",
                                 [] {
                                   return ExpTrig({1, 1, 0, 0, 1, 0}, O(11356.4L));
                                 },
                                 FaultKind::Overflow},
                      CurveFault{"rational_square_overflow",
                                 [] {
                                   return Rational({1, 0, 0, 0, 1, 0}, O(1e3000L));
                                 },
                                 FaultKind::Overflow}),
    RowName());

// The fast path (one status read per evaluation) against the formula run
// operation by operation checked, for three coefficient sets.
class FastPath : public NumericTestWithParam<ValueCase> {};

TEST_P(FastPath, ComputesTheCheckedBits) {
  const ExtReal x = O(GetParam().x);
  const CurveParams params[] = {kDefaults, {0.5L, -2, 3, 1.25L, -0.75L, 2}, {-3, 7, -11, 0.1L, 5, -1e-3L}};
  for (const CurveParams& c : params) {
    EXPECT_TRUE(SameBits(ExpTrig(c, x), curves::formula::ExpTrig(c.p, c.q, c.r, c.w, c.L, c.M, x))) << c.p.value();
    EXPECT_TRUE(SameBits(Rational(c, x), curves::formula::Rational(c.p, c.q, c.r, c.w, c.L, c.M, x))) << c.p.value();
  }
  EXPECT_TRUE(SameBits(curves::SincCurve(x), curves::formula::Sinc(x)));
  EXPECT_TRUE(SameBits(curves::CubeSumCurve(x), curves::formula::CubeSum(x)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FastPath,
                         ::testing::Values(ValueCase{"minus_one", -1.0L}, ValueCase{"minus_point_three", -0.3L},
                                           ValueCase{"two_hundredths", 0.02L}, ValueCase{"one", 1.0L},
                                           ValueCase{"three_point_three", 3.3L}, ValueCase{"default_b", 6.28L},
                                           ValueCase{"forty", 40.0L}, ValueCase{"minus_seven_hundred", -700.0L}),
                         RowName());

// Flags left up before a routine are not its faults; a fault in its last
// operation is.
TEST_F(Curves, FastPathClearsBeforeAndReadsAfter) {
  volatile long double stale = Opaque(1.0L) / Opaque(0.0L);
  (void)stale;
  EXPECT_NO_THROW(curves::CubeSumCurve(O(1)));
  EXPECT_NO_THROW(curves::SincCurve(O(2)));
  // The division is the last operation of the rational curve.
  EXPECT_EQ(FaultOf([] { return Rational({1, 1, 1, 0, 0, 0}, O(3)); }), FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { return curves::SincCurve(O(0)); }), FaultKind::InvalidOperation);
  EXPECT_NO_THROW(curves::SincCurve(O(0x1p-16445L)));  // sin of the smallest denormal over itself
}

}  // namespace
