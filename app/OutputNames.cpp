#include "app/OutputNames.h"

#include <optional>

#include "platform/Files.h"

namespace {

// The open file an output goes to as it is open: the standard output for
// "-", one of the program's open files by name; none for a file by name.
std::optional<int> StreamOf(const std::string& path) {
  return path == "-" ? std::optional<int>(platform::kStandardOutput) : platform::OpenFileNamed(path);
}

}  // namespace

bool SameOutput(const std::string& first, const std::string& second) {
  const std::optional<int> firstStream = StreamOf(first), secondStream = StreamOf(second);
  if (firstStream && secondStream) return platform::SameOpenFile(*firstStream, *secondStream);
  if (firstStream) return platform::NamesOpenFile(*firstStream, second);
  if (secondStream) return platform::NamesOpenFile(*secondStream, first);
  return platform::SameFile(first, second);
}

bool WritesStandardOutputsFile(const std::string& path) {
  return !StreamOf(path) && platform::NamesOpenFile(platform::kStandardOutput, path);
}

bool IntoStandardOutput(const std::string& path) {
  const std::optional<int> stream = StreamOf(path);
  return stream && platform::SameOpenFile(*stream, platform::kStandardOutput);
}

bool AfterStandardOutput(const std::string& path) {
  const std::optional<int> stream = StreamOf(path);
  return stream && platform::SameOpening(*stream, platform::kStandardOutput);
}
