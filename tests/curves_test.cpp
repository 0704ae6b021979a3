// The four curve routines: values, faults, and the fast path that must
// compute the same bits and report the same first fault as the checked one.
#include <gtest/gtest.h>

#include "Bits.h"
#include "curves/Curves.h"
#include "runtime/NumericEnvironment.h"

namespace {

using curves::CurveParams;
using rt::ArithmeticFault;
using rt::ExtReal;
using rt::FaultKind;
using testing_bits::Opaque;
using testing_bits::SameBits;

ExtReal O(long double v) { return ExtReal(Opaque(v)); }

const CurveParams kDefaults{-1, 1, 0, 0, 1, 0};

ExtReal ExpTrig(const CurveParams& c, ExtReal x) { return curves::ExpTrigCurve(c.p, c.q, c.r, c.w, c.L, c.M, x); }
ExtReal Rational(const CurveParams& c, ExtReal x) { return curves::RationalCurve(c.p, c.q, c.r, c.w, c.L, c.M, x); }

std::optional<FaultKind> FaultOf(auto&& evaluate) {
  try {
    evaluate();
  } catch (const ArithmeticFault& fault) {
    return fault.kind();
  }
  return std::nullopt;
}

class Curves : public ::testing::Test {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

TEST_F(Curves, ValuesWithTheDefaultCoefficients) {
  // (-x^2 + x) / x is 1 - x away from 0.
  for (long double x : {2.0L, -3.0L, 0.5L, 6.28L})
    EXPECT_EQ(Rational(kDefaults, O(x)).value(), 1 - x) << x;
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

class CurveFaults : public ::testing::TestWithParam<CurveFault> {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

TEST_P(CurveFaults, FirstFaultIsReported) { EXPECT_EQ(FaultOf(GetParam().evaluate), GetParam().kind); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFaults,
    ::testing::Values(
        CurveFault{"sinc_at_zero", [] { return curves::SincCurve(O(0)); }, FaultKind::InvalidOperation},
        CurveFault{"rational_defaults_at_zero", [] { return Rational(kDefaults, O(0)); }, FaultKind::InvalidOperation},
        // x^2 / (x - 1) at its pole.
        CurveFault{"rational_pole", [] { return Rational({1, 0, 0, 0, 1, -1}, O(1)); }, FaultKind::DivisionByZero},
        // The product p*x overflows first; the infinite exponent would then
        // give inf - inf, an invalid operation, if only the last flags counted.
        CurveFault{"exp_trig_product_overflow", [] { return ExpTrig({1e4000L, 1, 0, 0, 1, 0}, O(1e1000L)); },
                   FaultKind::Overflow},
        CurveFault{"exp_trig_exponential_overflow", [] { return ExpTrig({1, 1, 0, 0, 1, 0}, O(11356.4L)); },
                   FaultKind::Overflow},
        CurveFault{"rational_square_overflow", [] { return Rational({1, 0, 0, 0, 1, 0}, O(1e3000L)); },
                   FaultKind::Overflow}),
    [](const auto& row) { return std::string(row.param.name); });

// The fast path (one status read per evaluation) against the formula run
// operation by operation checked.
TEST_F(Curves, FastPathComputesTheCheckedBits) {
  const CurveParams params[] = {kDefaults, {0.5L, -2, 3, 1.25L, -0.75L, 2}, {-3, 7, -11, 0.1L, 5, -1e-3L}};
  for (long double x : {-1.0L, -0.3L, 0.02L, 1.0L, 3.3L, 6.28L, 40.0L, -700.0L}) {
    const ExtReal ox = O(x);
    for (const CurveParams& c : params) {
      EXPECT_TRUE(SameBits(ExpTrig(c, ox), curves::formula::ExpTrig(c.p, c.q, c.r, c.w, c.L, c.M, ox))) << x;
      EXPECT_TRUE(SameBits(Rational(c, ox), curves::formula::Rational(c.p, c.q, c.r, c.w, c.L, c.M, ox))) << x;
    }
    EXPECT_TRUE(SameBits(curves::SincCurve(ox), curves::formula::Sinc(ox))) << x;
    EXPECT_TRUE(SameBits(curves::CubeSumCurve(ox), curves::formula::CubeSum(ox))) << x;
  }
}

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
