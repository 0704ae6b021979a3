// The numeric environment: checked arithmetic, faults, sine, cosine,
// exponential and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Bits.h"
#include "runtime/Elementary.h"
#include "runtime/ExtReal.h"
#include "runtime/NumericEnvironment.h"

namespace {

using rt::ArithmeticFault;
using rt::ExtReal;
using rt::FaultKind;
using testing_bits::Opaque;
using testing_bits::SameBits;

constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kMinNormal = std::numeric_limits<long double>::min();

ExtReal O(long double v) { return ExtReal(Opaque(v)); }

class NumericEnvironment : public ::testing::Test {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

// ---- arithmetic ----

TEST_F(NumericEnvironment, OperandsKeepTheirOrder) {
  EXPECT_EQ((O(5) - O(3)).value(), 2.0L);
  EXPECT_EQ((O(3) - O(5)).value(), -2.0L);
  EXPECT_EQ((O(6) / O(3)).value(), 2.0L);
  EXPECT_EQ((O(3) / O(6)).value(), 0.5L);
  EXPECT_EQ((O(5) + O(3)).value(), 8.0L);
  EXPECT_EQ((O(5) * O(3)).value(), 15.0L);
}

TEST_F(NumericEnvironment, RoundsToSixtyFourBitsTiesToEven) {
  // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: even wins.
  EXPECT_EQ((O(1) + O(0x1p-64L)).value(), 1.0L);
  EXPECT_EQ((O(1 + 0x1p-63L) + O(0x1p-64L)).value(), 1 + 0x1p-62L);
  // A double-precision environment would round 1/3 to 53 bits.
  EXPECT_TRUE(SameBits(O(1) / O(3), ExtReal(0xA.AAAAAAAAAAAAAABp-5L)));
}

struct FaultCase {
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double a;
  char op;
  long double b;
  FaultKind kind;
  const char* message;
};

class Faults : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

ExtReal Apply(ExtReal a, char op, ExtReal b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}

TEST_P(Faults, RaiseTheirKindAndMessage) {
  const FaultCase& c = GetParam();
  try {
    Apply(O(c.a), c.op, O(c.b));
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), c.kind);
    EXPECT_STREQ(fault.what(), c.message);
  }
  // The environment is clean for what follows.
  EXPECT_EQ(rt::x87::StoreControlWord(), rt::x87::kControlWord);
  EXPECT_EQ((O(1) + O(1)).value(), 2.0L);
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Faults,
    ::testing::Values(
        FaultCase{"zero_by_zero", 0, '/', 0, FaultKind::InvalidOperation, "Invalid floating point operation"},
        FaultCase{"nonzero_by_zero", 1, '/', 0, FaultKind::DivisionByZero, "Floating point division by zero"},
        FaultCase{"negative_by_zero", -7, '/', 0, FaultKind::DivisionByZero, "Floating point division by zero"},
        FaultCase{"product_beyond_range", kMax, '*', 2, FaultKind::Overflow, "Floating point overflow"},
        FaultCase{"sum_beyond_range", kMax, '+', kMax, FaultKind::Overflow, "Floating point overflow"},
        FaultCase{"difference_beyond_range", -kMax, '-', kMax, FaultKind::Overflow, "Floating point overflow"},
        FaultCase{"quotient_beyond_range", kMax, '/', 0.5, FaultKind::Overflow, "Floating point overflow"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NumericEnvironment, UnderflowDenormalsAndInexactAreSilent) {
  const ExtReal tiny = O(kMinNormal) / O(4);  // gradual underflow to a denormal
  EXPECT_EQ(tiny.value(), kMinNormal / 4);
  EXPECT_EQ((tiny * O(2)).value(), kMinNormal / 2);          // denormal operand
  EXPECT_EQ((O(kMinNormal) * O(kMinNormal)).value(), 0.0L);  // underflow to zero
  EXPECT_NO_THROW(O(1) / O(3));                              // inexact
}

// A fault flag left up by earlier, unchecked code must not be reported by
// a later checked operation, and a fault must be reported at the operation
// that raised it even when the code after it would not fault.
TEST_F(NumericEnvironment, FaultIsTiedToItsOwnOperation) {
  volatile long double stale = Opaque(0.0L) / Opaque(0.0L);  // raw 0/0: flag up
  (void)stale;
  EXPECT_NO_THROW(O(2) * O(3));

  ExtReal after = 0;
  EXPECT_THROW(
      {
        const ExtReal faulty = O(1) / O(0);
        after = O(2) + O(2);
        (void)faulty;
      },
      ArithmeticFault);
  EXPECT_EQ(after.value(), 0.0L) << "the statement after the fault ran";
}

// ---- sine and cosine ----

TEST_F(NumericEnvironment, SineAndCosineOfHugeArgumentsAreZero) {
  for (long double x : {1e19L, -1e19L, 0x1p63L, 1e4000L}) {
    EXPECT_EQ(rt::Sin(O(x)).value(), 0.0L) << x;
    EXPECT_EQ(rt::Cos(O(x)).value(), 0.0L) << x;
    EXPECT_EQ(rt::Sin(Opaque(x)), 0.0L) << x;
    EXPECT_EQ(rt::Cos(Opaque(x)), 0.0L) << x;
  }
  // Just below 2^63 the instruction still reduces its argument.
  EXPECT_NE(rt::Sin(O(0x1p63L - 1)).value(), 0.0L);
  // The C library reduces exactly and gives another answer.
  EXPECT_NE(sinl(Opaque(1e19L)), 0.0L);
}

TEST_F(NumericEnvironment, SineAndCosineAreTheProcessorInstructions) {
  EXPECT_EQ(rt::Sin(O(0)).value(), 0.0L);
  EXPECT_EQ(rt::Cos(O(0)).value(), 1.0L);
  for (long double x : {0.5L, 1.0L, -2.0L, 3.0L, 100.0L, 1e10L}) {
    const long double expected = x;
    long double s = Opaque(expected);
    asm("fsin" : "+t"(s));
    long double c = Opaque(expected);
    asm("fcos" : "+t"(c));
    EXPECT_TRUE(SameBits(rt::Sin(O(x)).value(), s)) << x;
    EXPECT_TRUE(SameBits(rt::Cos(O(x)).value(), c)) << x;
    EXPECT_TRUE(SameBits(rt::Sin(Opaque(x)), s)) << x;
    EXPECT_TRUE(SameBits(rt::Cos(Opaque(x)), c)) << x;
  }
}

// ---- exponential ----

TEST_F(NumericEnvironment, ExponentialIsCloseToTheTrueValue) {
  EXPECT_EQ(rt::Exp(O(0)).value(), 1.0L);
  EXPECT_EQ(rt::Exp(O(1)).value() / 2, rt::Exp(O(1)).value() * 0.5L);
  const long double e = 2.718281828459045235360287471352662498L;
  EXPECT_NEAR_EXT(rt::Exp(O(1)).value(), e, 4 * 0x1p-62L);
  EXPECT_NEAR_EXT(rt::Exp(O(-1)).value(), 1 / e, 4 * 0x1p-65L);
  EXPECT_EQ(rt::Exp(O(0x1p-70L)).value(), 1.0L);
}

TEST_F(NumericEnvironment, CheckedAndRawExponentialAgreeBitForBit) {
  for (long double y : {-11400.0L, -11380.0L, -700.5L, -1.0L, 0.3L, 1.0L, 2.5L, 88.0L, 11355.5L}) {
    EXPECT_TRUE(SameBits(rt::Exp(O(y)).value(), rt::Exp(Opaque(y)))) << y;
  }
}

TEST_F(NumericEnvironment, ExponentialOverflowsAsSoonAsThePowerOfTwoDoesNot) {
  // k = y*log2(e) = 16382.6: n = 16383 still fits.
  EXPECT_GT(rt::Exp(O(11355.5L)).value(), 1e4931L);
  // k = 16383.9: n = 16384 overflows, although e^y (about 1.05e4932) is finite.
  try {
    rt::Exp(O(11356.4L));
    FAIL() << "no overflow";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::Overflow);
  }
  EXPECT_THROW(rt::Exp(O(1e6L)), ArithmeticFault);
}

TEST_F(NumericEnvironment, ExponentialUnderflowsSilently) {
  const long double denormal = rt::Exp(O(-11380.0L)).value();
  EXPECT_GT(denormal, 0.0L);
  EXPECT_LT(denormal, kMinNormal);
  EXPECT_EQ(rt::Exp(O(-11400.0L)).value(), 0.0L);
  EXPECT_EQ(rt::Exp(O(-1e30L)).value(), 0.0L);
}

// ---- rounding to 32 bits ----

TEST_F(NumericEnvironment, RoundsToInt32TiesToEven) {
  const struct {
    long double v;
    std::int32_t expected;
  } cases[] = {{2.5L, 2},   {3.5L, 4},   {-2.5L, -2},          {0.5L, 0},
               {1.5L, 2},   {-0.5L, 0},  {2.4999L, 2},         {-3.6L, -4},
               {2147483647.4L, 2147483647}, {-2147483648.0L, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(rt::RoundToInt32(O(c.v)), c.expected) << c.v;
}

TEST_F(NumericEnvironment, RoundingBeyondInt32IsAnInvalidOperation) {
  for (long double v : {2147483647.5L, -2147483649.0L, 1e30L}) {
    try {
      rt::RoundToInt32(O(v));
      FAIL() << v;
    } catch (const ArithmeticFault& fault) {
      EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation) << v;
    }
  }
}

}  // namespace
