// The failures that end a running command. Each carries the exact text
// the user is shown (without the closing full stop, which the report adds).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Base of every failure a command can end with.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

// An arithmetic fault raised by the numeric environment.
class ArithmeticFault : public Failure {
 public:
  explicit ArithmeticFault(FaultKind kind);
  FaultKind kind() const noexcept { return kind_; }

 private:
  FaultKind kind_;
};

// A text that does not convert to a number.
class ConvertError : public Failure {
 public:
  using Failure::Failure;
};

const char* FaultMessage(FaultKind kind) noexcept;

// Throws the fault that the status word `sw` reports; `sw` must hold at
// least one of the fault flags. Invalid operation wins over division by
// zero, which wins over overflow.
[[noreturn]] void RaiseFault(std::uint16_t sw);

}  // namespace rt
