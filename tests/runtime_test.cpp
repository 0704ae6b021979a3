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
using testing_bits::FaultOf;
using testing_bits::NumericTestWithParam;
using testing_bits::O;
using testing_bits::Opaque;
using testing_bits::RowName;
using testing_bits::SameBits;
using testing_bits::ThrownBy;
using testing_bits::ValueCase;

// Sixteen hex F digits fill the 64-bit significand, so the value lies one unit in the last place
// below 2^16384. Doubling it must overflow.
constexpr long double kMax = 0xF.FFFFFFFFFFFFFFFp+16380L;  // the largest 80-bit real, in any long double
// Results below this bound but above zero are denormals; the underflow tests use it as that
// border.
constexpr long double kMinNormal = std::numeric_limits<long double>::min();

class NumericEnvironment : public testing_bits::NumericTest {};

// ---- arithmetic ----

TEST_F(NumericEnvironment, OperandsKeepTheirOrder) {
  // Subtraction and division give a different answer when their operands are swapped: 5 - 3 is 2
  // but 3 - 5 is -2, and 6 / 3 is 2 but 3 / 6 is 0.5. The sum and the product below cannot show
  // the order, only the value.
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
  // The opposite tie: 1 + 2^-63 has an odd last bit, so adding half a unit goes up to 1 + 2^-62.
  // Together with the case above this rules out both always rounding down and always rounding up.
  EXPECT_EQ((O(1 + 0x1p-63L) + O(0x1p-64L)).value(), 1 + 0x1p-62L);
  // A double-precision environment would round 1/3 to 53 bits.
  EXPECT_TRUE(SameBits(O(1) / O(3), ExtReal(0xA.AAAAAAAAAAAAAABp-5L)));
}

#if !defined(GRAFICI_CORE_SOFTWARE)
// Windows starts a program with the x87 unit at 53 bits; the numeric
// environment is the program's own whatever it started from.
TEST_F(NumericEnvironment, IsSetFromWindowsDoublePrecisionStart) {
  // The word is loaded on purpose before the environment is set again, since the fixture's own
  // setting would otherwise hide a missing initialization.
  rt::x87::LoadControlWord(0x027F);
  // An assertion that the 53-bit start really took effect; without it the final comparison could
  // pass although nothing had been changed.
  ASSERT_FALSE(SameBits(O(1) / O(3), ExtReal(0xA.AAAAAAAAAAAAAABp-5L))) << "53 bits round 1/3 otherwise";
  rt::InitNumericEnvironment();
  EXPECT_EQ(rt::x87::StoreControlWord(), rt::x87::kControlWord);
  EXPECT_TRUE(SameBits(O(1) / O(3), ExtReal(0xA.AAAAAAAAAAAAAABp-5L)));
}
#endif

struct FaultCase {
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
  // instead of the struct's bytes.
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double a;
  char op;
  long double b;
  FaultKind kind;
  const char* message;
};

class Faults : public NumericTestWithParam<FaultCase> {};

// Runs one checked operation picked by its sign. Every character other than +, - and * divides, so
// a mistyped operator in a row would silently test division.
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
  // The result of Apply is dropped, as only the exception matters. The optional must be asserted
  // before it is dereferenced, because it is empty when nothing was thrown.
  const std::optional<ArithmeticFault> fault = ThrownBy<ArithmeticFault>([&] { Apply(O(c.a), c.op, O(c.b)); });
  ASSERT_TRUE(fault) << "no fault";
  EXPECT_EQ(fault->kind(), c.kind);
  EXPECT_STREQ(fault->what(), c.message);
  // The environment is clean for what follows.
  EXPECT_TRUE(testing_bits::HasTheProgramsControlWord());
  // An ordinary sum straight after the fault would throw here if the raised flag had been left up.
  EXPECT_EQ((O(1) + O(1)).value(), 2.0L);
}

// Zero over zero is an invalid operation, while any other dividend over zero is a division by
// zero, whatever its sign. The overflow rows leave the range by each operator, on the negative
// side too: -kMax - kMax is -2 * kMax, and kMax / 0.5 is 2 * kMax.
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
    RowName());

// The exact comparisons hold because kMinNormal is a power of two: a quarter or a half of it loses
// no bits as a denormal. Its square is far below the smallest denormal and so becomes 0.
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
  // The volatile target keeps the compiler from dropping the unchecked division, whose only
  // purpose here is its side effect on the flags.
  volatile long double stale = Opaque(0.0L) / Opaque(0.0L);  // raw 0/0: flag up
  (void)stale;
  EXPECT_NO_THROW(O(2) * O(3));

  // Stays 0 only if the exception leaves from the division itself. Were the fault noticed later,
  // at the sum, the value would still be 0; were it noticed after the block's assignment, it would
  // be 4.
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

// From 2^63 on the instruction leaves its operand unchanged: sine and
// cosine are 0 there, checked and raw alike.
class HugeArguments : public NumericTestWithParam<ValueCase> {};

TEST_P(HugeArguments, HaveZeroSineAndCosine) {
  const long double x = GetParam().x;
  EXPECT_EQ(rt::Sin(O(x)).value(), 0.0L);
  EXPECT_EQ(rt::Cos(O(x)).value(), 0.0L);
  EXPECT_EQ(rt::Sin(testing_bits::R(Opaque(x))), 0.0L);
  EXPECT_EQ(rt::Cos(testing_bits::R(Opaque(x))), 0.0L);
}

// 2^63 is about 9.22e18, so the row at 2^63 is the border itself, 1e19 is just beyond it on either
// side of zero, and 1e4000 is far out.
INSTANTIATE_TEST_SUITE_P(Cases, HugeArguments,
                         ::testing::Values(ValueCase{"ten_to_nineteen", 1e19L},
                                           ValueCase{"minus_ten_to_nineteen", -1e19L},
                                           ValueCase{"two_to_sixty_three", 0x1p63L},
                                           ValueCase{"ten_to_four_thousand", 1e4000L}),
                         RowName());

// The lower side of the border: 2^63 - 1 fits a 64-bit significand exactly, so it does not round
// up to 2^63 and is still reduced.
TEST_F(NumericEnvironment, SineReducesJustBelowTwoToSixtyThree) { EXPECT_NE(rt::Sin(O(0x1p63L - 1)).value(), 0.0L); }

#if !defined(GRAFICI_CORE_SOFTWARE)
// (the software core's are held against the documented method in
// soft_core_reference_test.cpp)
class ProcessorTrig : public NumericTestWithParam<ValueCase> {};

// The constraint "+t" places the variable on top of the x87 stack, where the instruction
// overwrites it with its result. The cosine therefore starts from a new copy of x. Both the
// checked and the raw forms must match to the bit.
TEST_P(ProcessorTrig, SineAndCosineAreTheInstructions) {
  const long double x = GetParam().x;
  long double s = Opaque(x);
  asm("fsin" : "+t"(s));
  long double c = Opaque(x);
  asm("fcos" : "+t"(c));
  EXPECT_TRUE(SameBits(rt::Sin(O(x)).value(), s));
  EXPECT_TRUE(SameBits(rt::Cos(O(x)).value(), c));
  EXPECT_TRUE(SameBits(rt::Sin(Opaque(x)), s));
  EXPECT_TRUE(SameBits(rt::Cos(Opaque(x)), c));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessorTrig,
                         ::testing::Values(ValueCase{"zero", 0.0L}, ValueCase{"half", 0.5L}, ValueCase{"one", 1.0L},
                                           ValueCase{"minus_two", -2.0L}, ValueCase{"three", 3.0L},
                                           ValueCase{"hundred", 100.0L}, ValueCase{"ten_to_ten", 1e10L}),
                         RowName());
#endif

TEST_F(NumericEnvironment, SineAndCosineOfZero) {
  EXPECT_EQ(rt::Sin(O(0)).value(), 0.0L);
  EXPECT_EQ(rt::Cos(O(0)).value(), 1.0L);
}

// ---- exponential ----

TEST_F(NumericEnvironment, ExponentialIsCloseToTheTrueValue) {
  // The tolerances are four units in the last place of each result: e lies in [2, 4), where a unit
  // is 2^-62, and 1/e in [1/4, 1/2), where it is 2^-65. For 2^-70 the true result is closer to 1
  // than to the next real, so exactly 1 is expected.
  EXPECT_EQ(rt::Exp(O(0)).value(), 1.0L);
  const long double e = 2.718281828459045235360287471352662498L;
  EXPECT_NEAR_EXT(rt::Exp(O(1)).value(), e, 4 * 0x1p-62L);
  EXPECT_NEAR_EXT(rt::Exp(O(-1)).value(), 1 / e, 4 * 0x1p-65L);
  EXPECT_EQ(rt::Exp(O(0x1p-70L)).value(), 1.0L);
}

class ExponentialForms : public NumericTestWithParam<ValueCase> {};

TEST_P(ExponentialForms, CheckedAndRawAgreeBitForBit) {
  const long double y = GetParam().x;
  EXPECT_TRUE(SameBits(rt::Exp(O(y)).value(), rt::Exp(testing_bits::R(Opaque(y)))));
}

// The rows cross each region of the result: with log2(e) about 1.4427, -11400 gives about
// 2^-16446.7, which rounds to 0, and -11380 gives about 2^-16417.9, a denormal. The last row is
// close below the overflow limit.
INSTANTIATE_TEST_SUITE_P(Cases, ExponentialForms,
                         ::testing::Values(ValueCase{"below_denormals", -11400.0L}, ValueCase{"denormal", -11380.0L},
                                           ValueCase{"minus_seven_hundred", -700.5L}, ValueCase{"minus_one", -1.0L},
                                           ValueCase{"small", 0.3L}, ValueCase{"one", 1.0L},
                                           ValueCase{"two_and_a_half", 2.5L}, ValueCase{"eighty_eight", 88.0L},
                                           ValueCase{"near_overflow", 11355.5L}),
                         RowName());

// Here n is k rounded to the nearest integer, and 2^n must itself be representable, which ends at
// n = 16383. The fault thus comes slightly before e^y leaves the range, at y of about 11356.52.
TEST_F(NumericEnvironment, ExponentialOverflowsAsSoonAsThePowerOfTwoDoesNot) {
  // k = y*log2(e) = 16382.6: n = 16383 still fits.
  EXPECT_GT(rt::Exp(O(11355.5L)).value(), 1e4931L);
  // k = 16383.9: n = 16384 overflows, although e^y (about 1.05e4932) is finite.
  EXPECT_EQ(FaultOf([] { rt::Exp(O(11356.4L)); }), FaultKind::Overflow);
  EXPECT_THROW(rt::Exp(O(1e6L)), ArithmeticFault);
}

TEST_F(NumericEnvironment, ExponentialUnderflowsSilently) {
  const long double denormal = testing_bits::L(rt::Exp(O(-11380.0L)).value());
  // Strictly between 0 and the smallest normal: the result must neither be flushed to zero nor
  // raise a fault.
  EXPECT_GT(denormal, 0.0L);
  EXPECT_LT(denormal, kMinNormal);
  EXPECT_EQ(rt::Exp(O(-11400.0L)).value(), 0.0L);
  EXPECT_EQ(rt::Exp(O(-1e30L)).value(), 0.0L);
}

// ---- rounding to 32 bits ----

struct RoundCase {
  friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double v;
  std::int32_t expected;
};

class RoundToInt32 : public NumericTestWithParam<RoundCase> {};

TEST_P(RoundToInt32, RoundsTiesToEven) { EXPECT_EQ(rt::RoundToInt32(O(GetParam().v)), GetParam().expected); }

// The pair 2.5 to 2 and 3.5 to 4 tells ties-to-even from rounding halves up (3 and 4) and from
// truncation (2 and 3). The largest row has a fraction and still fits, as the limit applies to the
// rounded value. The smallest is written as a difference because 2147483648 does not fit a 32-bit
// int.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToInt32,
                         ::testing::Values(RoundCase{"two_and_a_half", 2.5L, 2}, RoundCase{"three_and_a_half", 3.5L, 4},
                                           RoundCase{"minus_two_and_a_half", -2.5L, -2}, RoundCase{"half", 0.5L, 0},
                                           RoundCase{"one_and_a_half", 1.5L, 2}, RoundCase{"minus_half", -0.5L, 0},
                                           RoundCase{"below_half", 2.4999L, 2},
                                           RoundCase{"minus_three_point_six", -3.6L, -4},
                                           RoundCase{"largest", 2147483647.4L, 2147483647},
                                           RoundCase{"smallest", -2147483648.0L, -2147483647 - 1}),
                         RowName());

class RoundingBeyondInt32 : public NumericTestWithParam<ValueCase> {};

TEST_P(RoundingBeyondInt32, IsAnInvalidOperation) {
  EXPECT_EQ(FaultOf([] { rt::RoundToInt32(O(GetParam().x)); }), FaultKind::InvalidOperation);
}

// 2147483647.5 is a tie whose even neighbour is 2147483648, one past the largest value, so it
// faults although 2147483647.4 does not.
INSTANTIATE_TEST_SUITE_P(Cases, RoundingBeyondInt32,
                         ::testing::Values(ValueCase{"half_above_largest", 2147483647.5L},
                                           ValueCase{"below_smallest", -2147483649.0L}, ValueCase{"huge", 1e30L}),
                         RowName());

}  // namespace
