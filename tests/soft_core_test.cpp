// The software core against the x87 unit itself, on random and edge
// operands: the same bits and the same fault flags for every operation
// the unit defines; for fsin, fcos and f2xm1 (where the unit rounds its
// own approximation) how often they agree, and never more than 1 ulp
// apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "runtime/X87.h"
#include "runtime/soft/Decimal.h"
#include "runtime/soft/Float80.h"
#include "runtime/soft/Real.h"

namespace {

using rt::soft::Float80;
namespace x87 = rt::x87;

constexpr std::uint16_t kCompared = x87::kFaultFlags;

long double ToUnit(Float80 f) {
  long double x = 0;
  std::memcpy(&x, &f.Significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &f.SignExponent, 2);
  return x;
}
Float80 FromUnit(long double x) {
  Float80 f;
  std::memcpy(&f.Significand, &x, 8);
  std::memcpy(&f.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return f;
}

// How many operands a test takes: GRAFICI_FUZZ_SCALE times its own count
// (scripts/fuzz-core runs the suite with a larger scale).
int Scaled(int count) {
  const char* scale = std::getenv("GRAFICI_FUZZ_SCALE");
  return scale ? count * std::max(1, std::atoi(scale)) : count;
}

std::string Hex(Float80 f) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", f.SignExponent, static_cast<unsigned long long>(f.Significand));
  return text;
}

// Each test compares with the unit under the program's control word.
template <class Test>
class OnTheUnit : public Test {
 protected:
  void SetUp() override {
    x87::ClearFlags();
    x87::LoadControlWord(x87::kControlWord);
  }
};

// Operands the way faults and roundings hide: every exponent, denormals,
// zeros, infinities, values next to powers of two, and runs of ones and
// zeros in the significand (exact halves, carries, cancellations).
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  Float80 Next() {
    const std::uint64_t kind = random_() % 16;
    const std::uint16_t sign = (random_() & 1) ? 0x8000 : 0;
    std::uint64_t significand = random_() | 0x8000000000000000;
    if (kind < 3) significand = Patterned();
    int exponent;
    switch (kind) {
      case 0: return Float80::FromBits(sign, 0);
      case 1: return Float80::FromBits(sign | 0x7FFF, 0x8000000000000000);
      case 2: return Float80::FromBits(sign, random_() >> (random_() % 64));  // denormal
      case 3:
      case 4: exponent = 1 + static_cast<int>(random_() % 0x7FFE); break;    // anywhere
      case 5: exponent = 1 + static_cast<int>(random_() % 130); break;       // near the denormals
      case 6: exponent = 0x7FFE - static_cast<int>(random_() % 130); break;  // near overflow
      default: exponent = 0x3FFF - 70 + static_cast<int>(random_() % 140);   // ordinary sizes
    }
    return Float80::FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
  }

  // An operand near `a`, so that a difference cancels or a sum carries.
  Float80 Near(Float80 a) {
    Float80 b = a;
    b.Significand += (random_() % 7) - 3;
    b.Significand |= a.BiasedExponent() ? 0x8000000000000000 : 0;
    if (random_() & 1) b = b.Negated();
    return b;
  }

  std::uint64_t Raw() { return random_(); }

 private:
  std::uint64_t Patterned() {
    const int ones = static_cast<int>(random_() % 64);
    std::uint64_t v = ones == 0 ? 0 : (~std::uint64_t(0) >> (64 - ones)) << (random_() % (65 - ones) % 64);
    return v | 0x8000000000000000;
  }

  std::mt19937_64 random_;
};

using SoftBinary = Float80 (*)(Float80, Float80, std::uint16_t&);
using UnitBinary = long double (*)(long double, long double, std::uint16_t&);

struct BinaryCase {
  const char* name;
  SoftBinary soft;
  UnitBinary unit;
};

class AgainstTheUnit : public OnTheUnit<testing::TestWithParam<BinaryCase>> {};

// A million operand pairs per operation, half of them close together.
TEST_P(AgainstTheUnit, GivesTheSameBitsAndFaults) {
  const BinaryCase& c = GetParam();
  Operands operands(20270103);
  int differing = 0;
  for (int i = 0; i < Scaled(1000000); ++i) {
    const Float80 a = operands.Next();
    const Float80 b = (i & 1) ? operands.Near(a) : operands.Next();
    std::uint16_t unitStatus = 0, softStatus = 0;
    const Float80 unit = FromUnit(c.unit(ToUnit(a), ToUnit(b), unitStatus));
    const Float80 soft = c.soft(a, b, softStatus);
    if (!(unit == soft) || (unitStatus & kCompared) != (softStatus & kCompared)) {
      if (++differing <= 5)
        ADD_FAILURE() << c.name << "(" << Hex(a) << ", " << Hex(b) << "): the unit " << Hex(unit) << " flags "
                      << (unitStatus & kCompared) << ", software " << Hex(soft) << " flags "
                      << (softStatus & kCompared);
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, AgainstTheUnit,
                         testing::Values(BinaryCase{"add", rt::soft::Add, x87::CheckedAdd},
                                         BinaryCase{"sub", rt::soft::Sub, x87::CheckedSub},
                                         BinaryCase{"mul", rt::soft::Mul, x87::CheckedMul},
                                         BinaryCase{"div", rt::soft::Div, x87::CheckedDiv}),
                         [](const auto& row) { return std::string(row.param.name); });

class SoftCore : public OnTheUnit<testing::Test> {};

TEST_F(SoftCore, ComparesAndRoundsAsTheUnit) {
  Operands operands(7);
  int differing = 0;
  for (int i = 0; i < Scaled(1000000); ++i) {
    const Float80 a = operands.Next();
    const Float80 b = (i & 1) ? operands.Near(a) : operands.Next();
    const long double ua = ToUnit(a), ub = ToUnit(b);
    if (rt::soft::Less(a, b) != (ua < ub) || rt::soft::Equal(a, b) != (ua == ub) ||
        rt::soft::LessEqual(a, b) != (ua <= ub)) {
      if (++differing <= 5) ADD_FAILURE() << "comparing " << Hex(a) << " and " << Hex(b);
    }
    // fistl and frndint on values around the integers
    Float80 x = a;
    if (i & 2)
      x = Float80::FromBits(static_cast<std::uint16_t>((a.SignExponent & 0x8000) | (0x3FFF + operands.Raw() % 34)),
                            a.Significand | 0x8000000000000000);
    std::uint16_t unitStatus = 0, softStatus = 0;
    const std::int32_t unitInt = x87::CheckedToInt32(ToUnit(x), unitStatus);
    const std::int32_t softInt = rt::soft::ToInt32(x, softStatus);
    if (unitInt != softInt || (unitStatus & kCompared) != (softStatus & kCompared)) {
      if (++differing <= 5) ADD_FAILURE() << "fistl " << Hex(x) << ": " << unitInt << " against " << softInt;
    }
    unitStatus = softStatus = 0;
    const Float80 unitRound = FromUnit(x87::CheckedRoundIntegral(ToUnit(x), unitStatus));
    const Float80 softRound = rt::soft::RoundIntegral(x, softStatus);
    if (!(unitRound == softRound) || (unitStatus & kCompared) != (softStatus & kCompared)) {
      if (++differing <= 5)
        ADD_FAILURE() << "frndint " << Hex(x) << ": " << Hex(unitRound) << " against " << Hex(softRound);
    }
    // fscale of 1.0 on integers around the exponent range, and beyond
    const long double n = static_cast<long double>(static_cast<std::int64_t>(operands.Raw() % 33600) - 16800);
    const long double scaled = (i % 5 == 0) ? ToUnit(a) : n;
    unitStatus = softStatus = 0;
    const Float80 unitPow = FromUnit(x87::CheckedPow2(scaled, unitStatus));
    const Float80 softPow = rt::soft::Pow2(FromUnit(scaled), softStatus);
    if (!(unitPow == softPow) || (unitStatus & kCompared) != (softStatus & kCompared)) {
      if (++differing <= 5)
        ADD_FAILURE() << "fscale " << Hex(FromUnit(scaled)) << ": " << Hex(unitPow) << " against " << Hex(softPow);
    }
  }
  EXPECT_EQ(differing, 0);
}

// A pseudo-denormal (exponent 0, integer bit set) is worth what exponent 1
// is: the unit compares them equal, and orders it above every denormal.
TEST_F(SoftCore, ComparesAPseudoDenormalByItsValue) {
  const Float80 pseudo = Float80::FromBits(0, 0x8000000000000001), normal = Float80::FromBits(1, 0x8000000000000001);
  const Float80 denormal = Float80::FromBits(0, 0x7FFFFFFFFFFFFFFF);
  for (const auto& [a, b] :
       {std::pair{pseudo, normal}, std::pair{pseudo, denormal}, std::pair{pseudo.Negated(), denormal}}) {
    EXPECT_EQ(rt::soft::Equal(a, b), ToUnit(a) == ToUnit(b)) << Hex(a) << " " << Hex(b);
    EXPECT_EQ(rt::soft::Less(a, b), ToUnit(a) < ToUnit(b)) << Hex(a) << " " << Hex(b);
    EXPECT_EQ(rt::soft::Less(b, a), ToUnit(b) < ToUnit(a)) << Hex(a) << " " << Hex(b);
  }
}

// A long double read as the format's value, as the tests read theirs and
// the program its constants where long double is wider: here, where it is
// the x87's own, the value itself, denormals, infinities and signs too.
TEST_F(SoftCore, ReadsALongDoubleAsItsValue) {
  Operands operands(5);
  int differing = 0;
  for (int i = 0; i < 100000; ++i) {
    Float80 x = operands.Next();
    if (x.IsNaN()) continue;
    if (!x.BiasedExponent()) x.Significand &= ~std::uint64_t(0) >> 1;  // (no pseudo-denormal)
    if (!(rt::soft::FromLongDouble(ToUnit(x)) == x) && ++differing <= 5)
      ADD_FAILURE() << Hex(x) << " read as " << Hex(rt::soft::FromLongDouble(ToUnit(x)));
  }
  EXPECT_EQ(differing, 0);
}

// How far apart two finite values of one sign are, in ulps (at most 2).
int UlpsApart(Float80 a, Float80 b) {
  if (a == b) return 0;
  if (a.Negative() != b.Negative()) return 99;
  if (b.BiasedExponent() > a.BiasedExponent() ||
      (b.BiasedExponent() == a.BiasedExponent() && b.Significand > a.Significand))
    std::swap(a, b);  // a the larger in magnitude
  std::uint64_t d = 99;
  if (a.BiasedExponent() == b.BiasedExponent()) d = a.Significand - b.Significand;
  if (a.BiasedExponent() == b.BiasedExponent() + 1)
    d = (a.Significand - 0x8000000000000000) + (~std::uint64_t(0) - b.Significand) + 1;
  return d > 2 ? 99 : static_cast<int>(d);
}

struct FunctionCase {
  const char* name;
  Float80 (*soft)(Float80, std::uint16_t&);
  long double (*unit)(long double, std::uint16_t&);
  int exponentSpan;  // arguments up to 2^span
  double leastAgreement;
};

class FunctionsAgainstTheUnit : public OnTheUnit<testing::TestWithParam<FunctionCase>> {};

TEST_P(FunctionsAgainstTheUnit, AgreeButForTheUnitsLastRounding) {
  const FunctionCase& c = GetParam();
  std::mt19937_64 random(99);
  const int kArguments = Scaled(200000);
  int same = 0, far = 0;
  for (int i = 0; i < kArguments; ++i) {
    const int exponent = 0x3FFF - 40 + static_cast<int>(random() % (40 + c.exponentSpan));
    const Float80 x = Float80::FromBits(static_cast<std::uint16_t>(((random() & 1) ? 0x8000 : 0) | exponent),
                                        random() | 0x8000000000000000);
    std::uint16_t unitStatus = 0, softStatus = 0;
    const Float80 unit = FromUnit(c.unit(ToUnit(x), unitStatus));
    const Float80 soft = c.soft(x, softStatus);
    if (unit == soft) {
      ++same;
    } else if (UlpsApart(unit, soft) > 1) {
      if (++far <= 5)
        ADD_FAILURE() << c.name << "(" << Hex(x) << "): the unit " << Hex(unit) << ", software " << Hex(soft);
    }
  }
  const double agreement = static_cast<double>(same) / kArguments;
  RecordProperty("agreement", std::to_string(agreement));
  std::printf("%s: %.4f%% the unit's bits\n", c.name, 100 * agreement);
  EXPECT_EQ(far, 0);
  EXPECT_GE(agreement, c.leastAgreement);
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionsAgainstTheUnit,
                         testing::Values(FunctionCase{"sin", rt::soft::Sin, x87::CheckedSin, 63, 0.97},
                                         FunctionCase{"cos", rt::soft::Cos, x87::CheckedCos, 63, 0.97},
                                         FunctionCase{"exp2m1", rt::soft::Exp2m1, x87::CheckedExp2m1, 0, 0.95}),
                         [](const auto& row) { return std::string(row.param.name); });

// Decimal texts as the C library writes and reads the unit's long double,
// over the whole exponent range: the digits of "%.17Le" and of to_chars'
// 21 digits, and an integer times a power of ten as strtold reads it.
TEST_F(SoftCore, WritesAndReadsDecimalTextsAsTheCLibrary) {
  Operands operands(1234);
  int differing = 0;
  for (int i = 0; i < Scaled(20000); ++i) {
    Float80 x = operands.Next();
    if (x.IsNaN()) continue;
    if (!x.BiasedExponent()) x.Significand &= ~std::uint64_t(0) >> 1;  // (no pseudo-denormal)
    char text[128];
    std::snprintf(text, sizeof text, "%.17Le", ToUnit(x));
    const std::string soft = rt::soft::Scientific(x, 17);
    if (soft != text && ++differing <= 5) ADD_FAILURE() << Hex(x) << ": " << text << " against " << soft;
    char chars[128];
    const auto written = std::to_chars(chars, chars + sizeof chars, ToUnit(x), std::chars_format::scientific, 20);
    if (rt::soft::Scientific(x, 20) != std::string(chars, written.ptr) && ++differing <= 5)
      ADD_FAILURE() << Hex(x) << ": " << std::string(chars, written.ptr) << " against " << rt::soft::Scientific(x, 20);
  }
  std::mt19937_64 random(77);
  for (int i = 0; i < Scaled(20000); ++i) {
    // an integer of up to 19 digits (or one of up to 4900, a long text's),
    // and a power of ten that reaches denormals, 0 and infinity
    const std::uint64_t digits = random() % 10000000000000000000u;
    long double integer = static_cast<long double>(digits);
    if (i % 10 == 0) integer *= std::strtold(("1e" + std::to_string(random() % 4900)).c_str(), nullptr);
    const long power = static_cast<long>(random() % 10400) - 5200;
    char text[8000];
    std::snprintf(text, sizeof text, "%.0Lfe%ld", integer, power);
    const Float80 expected = FromUnit(std::strtold(text, nullptr));
    std::uint16_t status = 0;
    const Float80 soft = rt::soft::TimesPowerOfTen(FromUnit(integer), power, status);
    if (!(soft == expected) && ++differing <= 5)
      ADD_FAILURE() << std::string(text).substr(0, 60) << ": strtold " << Hex(expected) << ", software " << Hex(soft);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
