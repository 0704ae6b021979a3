// Helpers for bit-exact checks of extended reals, and the fixture of every
// numeric test.
#pragma once

#include <gtest/gtest.h>

#include <array>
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
inline bool SameBits(rt::ExtReal a, rt::ExtReal b) { return SameBits(a.value(), b.value()); }

// Values the optimiser cannot see through.
template <class T>
inline T Opaque(T v) {
  volatile T hidden = v;
  return hidden;
}

// An ExtReal operand the optimiser cannot fold.
inline rt::ExtReal O(long double v) { return rt::ExtReal(Opaque(v)); }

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

// EXPECT_NEAR for long double, without a detour through double.
#define EXPECT_NEAR_EXT(actual, expected, tolerance)                                        \
  do {                                                                                      \
    const long double actual_ = (actual), expected_ = (expected);                           \
    EXPECT_LE(actual_ > expected_ ? actual_ - expected_ : expected_ - actual_, (tolerance)) \
        << "actual " << actual_ << ", expected " << expected_;                              \
  } while (0)
