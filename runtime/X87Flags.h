// The x87 unit's status and control words, as both numeric cores keep
// them: the flags an operation raises and the control word the program
// runs under.
#pragma once

#include <cstdint>

namespace rt::x87 {

// Status word bits.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kDenormal = 0x0002;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kUnderflow = 0x0010;
inline constexpr std::uint16_t kPrecision = 0x0020;
inline constexpr std::uint16_t kC2 = 0x0400;  // fsin/fcos: operand out of range

// The flags that abort a command; the others are silent.
inline constexpr std::uint16_t kFaultFlags = kInvalid | kZeroDivide | kOverflow;

// Control word: every exception masked (0x3F), 64-bit significand (PC=11),
// round to nearest even (RC=00).
inline constexpr std::uint16_t kControlWord = 0x037F;

}  // namespace rt::x87
