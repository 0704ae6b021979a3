// The failures that end a running command. Each carries the exact text
// the user is shown (without the closing full stop, which the report adds).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace rt {

// Base of every failure a command can end with. The message is kept
// whole: a text quoted in it may hold any character, NUL included.
class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}
  // A message that quotes the user's text at [quotedBegin, quotedBegin +
  // quotedLength), in bytes.
  Failure(std::string message, std::size_t quotedBegin, std::size_t quotedLength)
      : message_(std::move(message)), quotedBegin_(quotedBegin), quotedLength_(quotedLength) {}

  const std::string& Message() const noexcept { return message_; }
  // Where the user's text stands in the message; npos when it quotes none.
  std::size_t QuotedBegin() const noexcept { return quotedBegin_; }
  std::size_t QuotedLength() const noexcept { return quotedLength_; }

  // The message up to its first NUL: use Message() wherever the whole
  // text matters.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
  std::size_t quotedBegin_ = std::string::npos;
  std::size_t quotedLength_ = 0;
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

// What the user is told of a failure that is none of the program's own
// (nothing of the program throws anything else; should it, the user is
// told so, and the program goes on).
inline constexpr const char* kUnexpectedFailure = "Unexpected failure";

// Throws the fault that the status word `sw` reports; `sw` must hold at
// least one of the fault flags. Invalid operation wins over division by
// zero, which wins over overflow.
[[noreturn]] void RaiseFault(std::uint16_t sw);

}  // namespace rt
