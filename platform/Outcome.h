// How a call into one of the program's modules ended. No exception
// crosses between a module and its caller: the module catches what its
// work throws and returns it as an outcome; the caller throws it again,
// or reports it.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

#include "runtime/Failure.h"

namespace platform {

// Done, or failed with the text of the failure and where it quotes a text
// of the user's (as rt::Failure says).
struct Outcome {
  bool Done = true;
  std::string Message;
  std::size_t QuotedBegin = std::string::npos, QuotedLength = 0;
};

// Runs `work`; what it throws becomes the outcome.
template <class Work>
Outcome OutcomeOf(Work&& work) noexcept {
  try {
    work();
    return {};
  } catch (const rt::Failure& failure) {
    return {false, failure.Message(), failure.QuotedBegin(), failure.QuotedLength()};
  } catch (const std::exception& failure) {
    return {false, failure.what()};
  } catch (...) {
    return {false, rt::kUnexpectedFailure};
  }
}

// Throws what `outcome` failed with, if it failed.
inline void ThrowIfFailed(const Outcome& outcome) {
  if (!outcome.Done) throw rt::Failure(outcome.Message, outcome.QuotedBegin, outcome.QuotedLength);
}

}  // namespace platform
