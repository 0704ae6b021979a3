// Helpers for bit-exact checks of extended reals, and the fixture of every
// numeric test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/ExtReal.h"
#include "runtime/Failure.h"
#include "runtime/NumericEnvironment.h"

namespace testing_bits {

// The ten bytes of the x87 format, little-endian.
inline std::array<std::uint8_t, 10> BytesOf(long double v) {
  std::array<std::uint8_t, 10> bytes{};
  std::memcpy(bytes.data(), &v, bytes.size());
  return bytes;
}

inline bool SameBits(long double a, long double b) { return BytesOf(a) == BytesOf(b); }

// A long double of the test's as the core's raw number, and back: the
// same value (the tests' values have at most 64 significant bits).
#if defined(GRAFICI_CORE_SOFTWARE)
inline rt::Raw R(long double v) {
  if (LDBL_MANT_DIG == 64) {  // the x87's own format, payloads and all
    rt::soft::Float80 f;
    std::memcpy(&f.Significand, &v, 8);
    std::memcpy(&f.SignExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return rt::Raw::OfBits(f);
  }
  return rt::Raw::OfBits(rt::soft::FromLongDouble(v));
}
inline long double L(rt::Raw r) {
  const rt::soft::Float80 f = r.Bits();
  if (LDBL_MANT_DIG == 64) {
    long double v = 0;
    std::memcpy(&v, &f.Significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &f.SignExponent, 2);
    return v;
  }
  const long double sign = f.Negative() ? -1.0L : 1.0L;
  if (f.IsNaN()) return NAN;
  if (f.IsInfinite()) return sign * HUGE_VALL;
  const int biased = f.BiasedExponent();
  return sign * std::ldexp(static_cast<long double>(f.Significand), (biased ? biased : 1) - 16383 - 63);
}
inline long double L(long double v) { return v; }
inline bool SameBits(rt::Raw a, rt::Raw b) { return a.Bits() == b.Bits(); }
// The ten bytes of the 80-bit format, little-endian, whatever the core.
inline std::array<std::uint8_t, 10> Bytes80(rt::Raw v) {
  const rt::soft::Float80 f = v.Bits();
  std::array<std::uint8_t, 10> bytes{};
  std::memcpy(bytes.data(), &f.Significand, 8);
  std::memcpy(bytes.data() + 8, &f.SignExponent, 2);
  return bytes;
}
#else
inline rt::Raw R(long double v) { return v; }
inline long double L(rt::Raw r) { return r; }
inline std::array<std::uint8_t, 10> Bytes80(rt::Raw v) { return BytesOf(v); }
#endif
inline bool SameBits(rt::ExtReal a, rt::ExtReal b) { return SameBits(a.value(), b.value()); }

// Values the optimiser cannot see through.
template <class T>
inline T Opaque(T v) {
  volatile T hidden = v;
  return hidden;
}

// An ExtReal operand the optimiser cannot fold.
inline rt::ExtReal O(long double v) { return rt::ExtReal(R(Opaque(v))); }

// The unit runs under the program's control word (the software core has
// it built in).
inline bool HasTheProgramsControlWord() {
#if defined(GRAFICI_CORE_SOFTWARE)
  return true;
#else
  return rt::x87::StoreControlWord() == rt::x87::kControlWord;
#endif
}

// Every numeric test starts from the numeric environment of the program.
class NumericTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

template <class Row>
class NumericTestWithParam : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
};

// The error of type `Error` that `work` ends with; none when it ends
// normally (another error travels on).
template <class Error>
std::optional<Error> ThrownBy(auto&& work) {
  try {
    work();
  } catch (const Error& error) {
    return error;
  }
  return std::nullopt;
}

// The kind of arithmetic fault `evaluate` ends with; none when it ends
// normally.
inline std::optional<rt::FaultKind> FaultOf(auto&& evaluate) {
  const std::optional<rt::ArithmeticFault> fault = ThrownBy<rt::ArithmeticFault>(evaluate);
  return fault ? std::optional(fault->kind()) : std::nullopt;
}

// A row of one value, named.
struct ValueCase {
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double x;
};

// Names a parameterised row by its `name` field.
struct RowName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

}  // namespace testing_bits

#if defined(GRAFICI_CORE_SOFTWARE)
// The tests' long double values beside the software core's numbers, as
// the x87 core has them.
namespace rt::soft {
inline void PrintTo(const Real& r, std::ostream* os) { *os << testing_bits::L(r); }
inline std::ostream& operator<<(std::ostream& os, const Real& r) { return os << testing_bits::L(r); }
#define RT_TEST_MIXED(op)                                                                   \
  inline auto operator op(const Real& a, long double b) { return a op testing_bits::R(b); } \
  inline auto operator op(long double a, const Real& b) { return testing_bits::R(a) op b; }
RT_TEST_MIXED(==)
RT_TEST_MIXED(!=)
RT_TEST_MIXED(<)
RT_TEST_MIXED(>)
RT_TEST_MIXED(<=)
RT_TEST_MIXED(>=)
RT_TEST_MIXED(+)
RT_TEST_MIXED(-)
RT_TEST_MIXED(*)
RT_TEST_MIXED(/)
#undef RT_TEST_MIXED
}  // namespace rt::soft
#endif

// EXPECT_NEAR for long double, without a detour through double.
#define EXPECT_NEAR_EXT(actual, expected, tolerance)                                            \
  do {                                                                                          \
    const long double actual_ = testing_bits::L(actual), expected_ = testing_bits::L(expected); \
    EXPECT_LE(actual_ > expected_ ? actual_ - expected_ : expected_ - actual_, (tolerance))     \
        << "actual " << actual_ << ", expected " << expected_;                                  \
  } while (0)
