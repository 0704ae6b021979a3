// Helpers for bit-exact checks of extended reals.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/ExtReal.h"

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

}  // namespace testing_bits

// EXPECT_NEAR for long double, without a detour through double.
#define EXPECT_NEAR_EXT(actual, expected, tolerance)                                        \
  do {                                                                                      \
    const long double actual_ = (actual), expected_ = (expected);                          \
    EXPECT_LE(actual_ > expected_ ? actual_ - expected_ : expected_ - actual_, (tolerance)) \
        << "actual " << actual_ << ", expected " << expected_;                              \
  } while (0)
