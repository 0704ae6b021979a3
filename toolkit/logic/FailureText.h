// A failure report, and its texts as the user meets them: drawn in the
// box, and spoken by a screen reader.
#pragma once

#include <cstddef>
#include <string>

namespace toolkit {

// What the user is told of a failure.
struct FailureReport {
  std::string Caption;  // the application title
  std::string Text;     // the message followed by a full stop, whole
  // Where the user's own text stands in Text, in bytes; npos when the
  // message quotes none.
  std::size_t QuotedBegin = std::string::npos;
  std::size_t QuotedLength = 0;
};

// The text of a report as the box shows it: control characters as their
// visible pictures (U+2400 for NUL, ...), line separators and bytes that
// are not UTF-8 as U+FFFD, and the user's text isolated (U+2068 ...
// U+2069) so that whatever directions it holds, the rest of the line
// keeps its own.
std::string DisplayedFailureText(const FailureReport& report);

// What a screen reader is given of it: the same characters without the
// direction marks, which order what is drawn and have nothing to say.
std::string SpokenFailureText(const FailureReport& report);

}  // namespace toolkit
