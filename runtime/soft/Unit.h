// The software core behind the names the x87 core gives (X87.h): the same
// operations, checked (their own status word) or raw (the sticky one).
#pragma once

#include <cstdint>

#include "runtime/X87Flags.h"
#include "runtime/soft/Real.h"

namespace rt::soft::unit {

using namespace rt::x87;  // the flags

// Flags accumulate until this call, so a caller that wants those of one run of raw operations
// clears first, computes, then reads. It touches the calling thread's word only.
inline void ClearFlags() { stickyStatus = 0; }
// The argument's value is ignored, but its expression is evaluated before the body reads the word,
// so flags raised while computing it are included.
inline std::uint16_t StatusThrough(const Real&) { return stickyStatus; }
inline std::uint16_t StatusThrough(std::int32_t) { return stickyStatus; }
template <class T>
inline std::uint16_t StatusAfterStores(const T&) {
  return stickyStatus;
}

// The Status form reports everything gathered since the last clear, the Checked form its own
// operation alone. With kPrecision already sticky, an exact 1 + 1 gives sw = kPrecision from
// StatusAdd but 0 from CheckedAdd; the sticky word keeps kPrecision either way.
#define RT_SOFT_BINARY(Operation)                                                   \
  inline Real Status##Operation(Real a, Real b, std::uint16_t& sw) {                \
    const Real r = Real::OfBits(soft::Operation(a.Bits(), b.Bits(), stickyStatus)); \
    sw = stickyStatus;                                                              \
    return r;                                                                       \
  }                                                                                 \
  inline Real Checked##Operation(Real a, Real b, std::uint16_t& sw) {               \
    sw = 0;                                                                         \
    const Real r = Real::OfBits(soft::Operation(a.Bits(), b.Bits(), sw));           \
    stickyStatus |= sw;                                                             \
    return r;                                                                       \
  }
RT_SOFT_BINARY(Add)
RT_SOFT_BINARY(Sub)
RT_SOFT_BINARY(Mul)
RT_SOFT_BINARY(Div)
#undef RT_SOFT_BINARY

#define RT_SOFT_UNARY(Instruction, Operation)                   \
  inline Real Checked##Instruction(Real x, std::uint16_t& sw) { \
    sw = 0;                                                     \
    const Real r = Real::OfBits(soft::Operation(x.Bits(), sw)); \
    stickyStatus |= sw & ~kC2;                                  \
    return r;                                                   \
  }                                                             \
  inline Real Raw##Instruction(Real x) { return Real::OfBits(soft::Operation(x.Bits(), stickyStatus)); }
RT_SOFT_UNARY(RoundIntegral, RoundIntegral)
RT_SOFT_UNARY(Pow2, Pow2)
RT_SOFT_UNARY(Exp2m1, Exp2m1)
#undef RT_SOFT_UNARY

// The sine and cosine report C2 through `sw`, their faults both there and
// in the sticky word: the checked and the raw forms are one.
inline Real CheckedSin(Real x, std::uint16_t& sw) {
  // soft::Sin only ORs into its status, so a stale C2 left here would make a reduced argument look
  // out of range.
  sw = 0;
  const Real r = Real::OfBits(soft::Sin(x.Bits(), sw));
  // C2 describes this one argument and stays out of the sticky word, where it would linger until
  // ClearFlags. For x = 2^63, sw holds C2, r is x itself and the sticky word is unchanged.
  stickyStatus |= sw & ~kC2;
  return r;
}
inline Real CheckedCos(Real x, std::uint16_t& sw) {
  sw = 0;
  const Real r = Real::OfBits(soft::Cos(x.Bits(), sw));
  stickyStatus |= sw & ~kC2;
  return r;
}
// Takes sw, unlike the other raw forms, because only C2 tells the caller that the result is the
// argument handed back.
inline Real RawSin(Real x, std::uint16_t& sw) { return CheckedSin(x, sw); }
inline Real RawCos(Real x, std::uint16_t& sw) { return CheckedCos(x, sw); }

inline std::int32_t CheckedToInt32(Real x, std::uint16_t& sw) {
  sw = 0;
  // INT32_MIN is also the proper result for -2^31; kInvalid in sw tells the two apart.
  const std::int32_t i = soft::ToInt32(x.Bits(), sw);
  stickyStatus |= sw;
  return i;
}
inline std::int32_t RawToInt32(Real x) { return soft::ToInt32(x.Bits(), stickyStatus); }

}  // namespace rt::soft::unit
