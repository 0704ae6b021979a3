// Raw access to the x87 unit: the status flags and the handful of
// instructions the program needs beyond plain arithmetic.
//
// Every block here is `asm volatile` and hands its operands through
// x87 stack constraints, so the compiler can neither fold, reorder nor
// duplicate the instruction relative to the flag handling around it.
// Two flavours exist:
//   - checked primitives clear the flags, run one instruction and read
//     the status word back in the same block;
//   - raw primitives run the instruction alone and leave the (sticky)
//     flags for a later `StatusThrough` to collect.
// Nothing relies on the flags being clear beforehand: a fault flag found
// after raw or Status* work is always confirmed by a checked re-run.
#pragma once

#include <cstdint>

#include "runtime/X87Flags.h"

namespace rt::x87 {

inline void LoadControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

inline std::uint16_t StoreControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void ClearFlags() { asm volatile("fnclex"); }

// Reads the status word once `x` exists: everything `x` was computed
// from has run before the read.
inline std::uint16_t StatusThrough(long double x) {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=a"(sw) : "t"(x));
  return sw;
}
inline std::uint16_t StatusThrough(std::int32_t i) {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=a"(sw) : "r"(i));
  return sw;
}
// The same once every byte of `results` has been stored.
template <class T>
inline std::uint16_t StatusAfterStores(const T& results) {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=a"(sw) : "m"(results));
  return sw;
}

// ---- checked arithmetic: a op b with the status word after it ----
// a travels in st(1), b in st(0); the popping form leaves the result in
// st(0). In AT&T syntax `fsubrp`/`fdivrp` compute st(1) - st(0) and
// st(1) / st(0).
//
// Two forms of each operation:
//   - Status*: the instruction and a status read. The flags are sticky,
//     so a fault flag here is this operation's or one left up earlier.
//   - Checked*: flag clear, instruction, status read: the status is this
//     operation's alone. Used to confirm what a Status* form reported.
// fnclex costs several times the arithmetic, so it runs only to confirm.

#define RT_X87_BINARY(Name, insn)                                                                   \
  inline long double Status##Name(long double a, long double b, std::uint16_t& sw) {                \
    long double r;                                                                                  \
    asm volatile(insn "\n\tfnstsw %1" : "=t"(r), "=a"(sw) : "0"(b), "u"(a) : "st(1)");              \
    return r;                                                                                       \
  }                                                                                                 \
  inline long double Checked##Name(long double a, long double b, std::uint16_t& sw) {               \
    long double r;                                                                                  \
    asm volatile("fnclex\n\t" insn "\n\tfnstsw %1" : "=t"(r), "=a"(sw) : "0"(b), "u"(a) : "st(1)"); \
    return r;                                                                                       \
  }

RT_X87_BINARY(Add, "faddp")
RT_X87_BINARY(Sub, "fsubrp")
RT_X87_BINARY(Mul, "fmulp")
RT_X87_BINARY(Div, "fdivrp")
#undef RT_X87_BINARY

// ---- single instructions, checked (own status word) or raw ----

inline long double CheckedSin(long double x, std::uint16_t& sw) {
  asm volatile("fnclex\n\tfsin\n\tfnstsw %1" : "+t"(x), "=a"(sw));
  return x;
}
inline long double CheckedCos(long double x, std::uint16_t& sw) {
  asm volatile("fnclex\n\tfcos\n\tfnstsw %1" : "+t"(x), "=a"(sw));
  return x;
}
inline long double CheckedRoundIntegral(long double x, std::uint16_t& sw) {
  asm volatile("fnclex\n\tfrndint\n\tfnstsw %1" : "+t"(x), "=a"(sw));
  return x;
}
// 2^n by scaling 1.0 (fscale truncates n towards zero; callers pass integers).
inline long double CheckedPow2(long double n, std::uint16_t& sw) {
  long double r;
  asm volatile("fnclex\n\tfscale\n\tfnstsw %1" : "=t"(r), "=a"(sw) : "0"(1.0L), "u"(n));
  return r;
}
// 2^f - 1 for |f| <= 1.
inline long double CheckedExp2m1(long double f, std::uint16_t& sw) {
  asm volatile("fnclex\n\tf2xm1\n\tfnstsw %1" : "+t"(f), "=a"(sw));
  return f;
}
// Rounds by the control word (nearest, ties to even) to a 32-bit integer.
// Out of range: invalid operation, and the "integer indefinite" is stored.
inline std::int32_t CheckedToInt32(long double x, std::uint16_t& sw) {
  std::int32_t i;
  asm volatile("fnclex\n\tfistl %0\n\tfnstsw %1" : "=m"(i), "=a"(sw) : "t"(x));
  return i;
}

// fsin/fcos leave an operand of 2^63 or more unchanged and set C2;
// the raw forms report C2 through `sw` and leave the fault flags sticky.
inline long double RawSin(long double x, std::uint16_t& sw) {
  asm volatile("fsin\n\tfnstsw %1" : "+t"(x), "=a"(sw));
  return x;
}
inline long double RawCos(long double x, std::uint16_t& sw) {
  asm volatile("fcos\n\tfnstsw %1" : "+t"(x), "=a"(sw));
  return x;
}
inline long double RawRoundIntegral(long double x) {
  asm volatile("frndint" : "+t"(x));
  return x;
}
inline long double RawPow2(long double n) {
  long double r;
  asm volatile("fscale" : "=t"(r) : "0"(1.0L), "u"(n));
  return r;
}
inline long double RawExp2m1(long double f) {
  asm volatile("f2xm1" : "+t"(f));
  return f;
}
inline std::int32_t RawToInt32(long double x) {
  std::int32_t i;
  asm volatile("fistl %0" : "=m"(i) : "t"(x));
  return i;
}

}  // namespace rt::x87
