// The software core's sine, cosine and 2^f - 1 against the documented
// method computed by MPFR: the argument reduced exactly by multiples of
// the unit's 66-bit pi / 2, the function of the reduced argument
// correctly rounded to 64 bits (denormals included). Every bit the same,
// on arguments anywhere below 2^63, within a few units of the multiples
// of pi / 2, and at the 2^63 edge.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "runtime/soft/Float80.h"

namespace {

// GRAFICI_FUZZ_SCALE times a test's own count (scripts/fuzz-core).
int Scaled(int count) {
  const char* scale = std::getenv("GRAFICI_FUZZ_SCALE");
  return scale ? count * std::max(1, std::atoi(scale)) : count;
}

using rt::soft::Float80;

// MPFR with the format's exponent range, so that a result rounds to a
// denormal as the format rounds it.
class Mpfr : public testing::Test {
 protected:
  void SetUp() override {
    mpfr_set_emin(-16444);  // 2^-16445, the least denormal, is 0.1 x 2^-16444
    mpfr_set_emax(16384);
  }
  void TearDown() override {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
};

class Number {
 public:
  explicit Number(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  ~Number() { mpfr_clear(v_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

void Set(mpfr_ptr to, Float80 x) {
  const int biased = x.BiasedExponent();
  mpfr_set_uj_2exp(to, x.Significand, (biased ? biased : 1) - 16383 - 63, MPFR_RNDN);  // exact
  if (x.Negative()) mpfr_neg(to, to, MPFR_RNDN);
}

Float80 Get(mpfr_ptr value) {
  if (mpfr_zero_p(value)) return Float80::FromBits(static_cast<std::uint16_t>(mpfr_signbit(value) ? 0x8000 : 0), 0);
  mpz_t integer;
  mpz_init(integer);
  mpfr_exp_t exponent = mpfr_get_z_2exp(integer, value);  // value = integer 2^exponent
  const bool negative = mpz_sgn(integer) < 0;
  mpz_abs(integer, integer);
  // normalized to 64 bits
  const auto bits = static_cast<long>(mpz_sizeinbase(integer, 2));
  if (bits > 64) {
    mpz_tdiv_q_2exp(integer, integer, static_cast<mp_bitcnt_t>(bits - 64));
    exponent += bits - 64;
  } else {
    mpz_mul_2exp(integer, integer, static_cast<mp_bitcnt_t>(64 - bits));
    exponent -= 64 - bits;
  }
  std::uint64_t significand = mpz_getlimbn(integer, 0);
  mpz_clear(integer);
  long biased = exponent + 63 + 16383;
  if (biased <= 0) {  // a denormal: its exponent field 0, the significand shifted
    significand >>= (1 - biased);
    biased = 0;
  }
  return Float80::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand);
}

// The unit's pi / 2: 0.C90FDAA22168C234C x 2^2 / 2.
void HalfPi66(mpfr_ptr to) {
  mpfr_set_str(to, "C90FDAA22168C234C", 16, MPFR_RNDN);
  mpfr_div_2si(to, to, 68 - 2 + 1, MPFR_RNDN);
}

// The documented method, for |x| < 2^63.
Float80 Reference(bool cosine, Float80 x) {
  Number half(200), k(200), r(400), y(64);
  HalfPi66(half.get());
  Number arg(64);
  Set(arg.get(), x);
  mpfr_div(k.get(), arg.get(), half.get(), MPFR_RNDN);
  mpfr_rint(k.get(), k.get(), MPFR_RNDN);  // the nearest multiple
  mpfr_mul(r.get(), k.get(), half.get(), MPFR_RNDN);
  mpfr_sub(r.get(), arg.get(), r.get(), MPFR_RNDN);  // exact at 400 bits
  const long quadrant = (mpfr_get_si(k.get(), MPFR_RNDN) % 4 + 4) % 4;
  const long turn = (quadrant + (cosine ? 1 : 0)) % 4;
  int inexact;
  if (turn % 2 == 0)
    inexact = mpfr_sin(y.get(), r.get(), MPFR_RNDN);
  else
    inexact = mpfr_cos(y.get(), r.get(), MPFR_RNDN);
  if (turn >= 2) {
    mpfr_neg(y.get(), y.get(), MPFR_RNDN);
    inexact = -inexact;
  }
  inexact = mpfr_check_range(y.get(), inexact, MPFR_RNDN);
  mpfr_subnormalize(y.get(), inexact, MPFR_RNDN);
  return Get(y.get());
}

Float80 ReferenceExp2m1(Float80 f) {
  Number arg(64), y(64);
  Set(arg.get(), f);
  int inexact = mpfr_exp2m1(y.get(), arg.get(), MPFR_RNDN);
  inexact = mpfr_check_range(y.get(), inexact, MPFR_RNDN);
  mpfr_subnormalize(y.get(), inexact, MPFR_RNDN);
  return Get(y.get());
}

std::string Hex(Float80 f) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", f.SignExponent, static_cast<unsigned long long>(f.Significand));
  return text;
}

// Arguments: anywhere below 2^63 (every exponent, denormals), and within
// a few units in the last place of a multiple of pi66 / 2.
std::vector<Float80> TrigArguments() {
  std::vector<Float80> arguments;
  std::mt19937_64 random(2027);
  for (int i = 0; i < Scaled(20000); ++i) {
    const int exponent =
        (i % 10 == 0) ? static_cast<int>(random() % 0x3FFF) : 0x3FFF - 30 + static_cast<int>(random() % 93);
    arguments.push_back(Float80::FromBits(static_cast<std::uint16_t>(((random() & 1) ? 0x8000 : 0) | exponent),
                                          random() | 0x8000000000000000));
  }
  Number half(200), multiple(64), count(64);
  HalfPi66(half.get());
  for (int i = 0; i < Scaled(20000); ++i) {
    const std::uint64_t k = random() >> (1 + random() % 63);  // up to 2^63 / (pi / 2)
    mpfr_set_uj(count.get(), k == 0 ? 1 : k, MPFR_RNDN);
    mpfr_mul(multiple.get(), half.get(), count.get(), MPFR_RNDN);  // the nearest 64-bit value
    Float80 x = Get(multiple.get());
    x.Significand += (random() % 9) - 4;
    x.Significand |= 0x8000000000000000;
    if (x.BiasedExponent() < 0x3FFF + 63) arguments.push_back(x);
  }
  // the 2^63 edge: the largest arguments reduced, and 2^63 itself
  arguments.push_back(Float80::FromBits(0x3FFF + 62, 0xFFFFFFFFFFFFFFFF));
  arguments.push_back(Float80::FromBits(0x3FFF + 62, 0xFFFFFFFFFFFFFFFE));
  arguments.push_back(Float80::FromBits(0xBFFF + 62, 0xFFFFFFFFFFFFFFFF));
  return arguments;
}

TEST_F(Mpfr, SineAndCosineAreTheDocumentedMethod) {
  int checked = 0, differing = 0;
  for (const Float80 x : TrigArguments())
    for (const bool cosine : {false, true}) {
      std::uint16_t status = 0;
      const Float80 soft = cosine ? rt::soft::Cos(x, status) : rt::soft::Sin(x, status);
      const Float80 reference = Reference(cosine, x);
      ++checked;
      if (!(soft == reference) && ++differing <= 5)
        ADD_FAILURE() << (cosine ? "cos(" : "sin(") << Hex(x) << "): " << Hex(soft) << ", MPFR " << Hex(reference);
    }
  EXPECT_EQ(differing, 0) << "of " << checked;
}

TEST_F(Mpfr, TwoToTheFMinusOneIsCorrectlyRounded) {
  std::mt19937_64 random(11);
  int differing = 0;
  for (int i = 0; i < Scaled(40000); ++i) {
    // |f| <= 1: every exponent down to the denormals, most near 2^-1..2^-40
    const int exponent =
        (i % 8 == 0) ? static_cast<int>(random() % 0x3FFF) : 0x3FFF - 40 + static_cast<int>(random() % 40);
    const Float80 f = Float80::FromBits(static_cast<std::uint16_t>(((random() & 1) ? 0x8000 : 0) | exponent),
                                        exponent ? random() | 0x8000000000000000 : random() >> 1);
    std::uint16_t status = 0;
    const Float80 soft = rt::soft::Exp2m1(f, status);
    const Float80 reference = ReferenceExp2m1(f);
    if (!(soft == reference) && ++differing <= 5)
      ADD_FAILURE() << "2^f - 1 at " << Hex(f) << ": " << Hex(soft) << ", MPFR " << Hex(reference);
  }
  EXPECT_EQ(differing, 0);
}

TEST(SoftCoreEdges, TwoToTheSixtyThreeAndBeyondAreLeftAsTheyAre) {
  for (const Float80 x :
       {Float80::FromBits(0x3FFF + 63, 0x8000000000000000), Float80::FromBits(0xBFFF + 63, 0xC000000000000000),
        Float80::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF)}) {
    std::uint16_t status = 0;
    EXPECT_EQ(rt::soft::Sin(x, status), x);
    EXPECT_TRUE(status & rt::x87::kC2);
    status = 0;
    EXPECT_EQ(rt::soft::Cos(x, status), x);
    EXPECT_TRUE(status & rt::x87::kC2);
  }
}

}  // namespace
