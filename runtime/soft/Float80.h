// The 80-bit extended real computed in software: the x87 unit's format
// (a sign, a 15-bit exponent biased by 16383, a 64-bit significand with
// its integer bit stored) and its arithmetic under the program's control
// word (64-bit significand, round to nearest even, every exception
// masked): the same bits and the same status flags as the unit, on any
// processor. Only 64-bit integers are used, and unsigned __int128 where
// the compiler offers it (GCC and Clang on 64-bit targets and on wasm32).
//
// Each operation ORs its status flags (the unit's bits, X87Flags.h) into
// `status`; nothing is thrown here.
#pragma once

#include <cstdint>

#include "runtime/X87Flags.h"
#include "runtime/soft/Format.h"

namespace rt::soft {
// ---- arithmetic (fadd, fsub, fmul, fdiv) ----
Float80 Add(Float80 a, Float80 b, std::uint16_t& status);
Float80 Sub(Float80 a, Float80 b, std::uint16_t& status);
Float80 Mul(Float80 a, Float80 b, std::uint16_t& status);
Float80 Div(Float80 a, Float80 b, std::uint16_t& status);

// ---- conversions and roundings ----
// fistl: to the nearest 32-bit integer, ties to even; out of range or NaN
// is an invalid operation and gives the integer indefinite, INT32_MIN.
std::int32_t ToInt32(Float80 x, std::uint16_t& status);
// frndint: to the nearest integral value, ties to even.
Float80 RoundIntegral(Float80 x, std::uint16_t& status);
// fscale on 1.0: 2^n, n truncated towards zero.
Float80 Pow2(Float80 n, std::uint16_t& status);
// fild: an integer, exactly.
Float80 FromInt64(std::int64_t i);

// ---- the unit's functions, by its documented method ----
// fsin, fcos: the argument reduced by multiples of pi/2 taken with the
// unit's 66-bit pi (0.C90FDAA22168C234C x 2^2), exactly; then the sine or
// cosine of the reduced argument, correctly rounded. An argument of 2^63
// or more is left as it is, with C2 set.
Float80 Sin(Float80 x, std::uint16_t& status);
Float80 Cos(Float80 x, std::uint16_t& status);
// f2xm1: 2^f - 1, correctly rounded, for |f| <= 1.
Float80 Exp2m1(Float80 f, std::uint16_t& status);

}  // namespace rt::soft
