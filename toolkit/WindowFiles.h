// Writing a file from the window without making the window wait on it.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

// Writes `contents` to `path` as SaveFile does, with a window's patience
// (a FIFO that no one reads, or a reader that stops reading, is a
// failure), on a thread of its own: meanwhile the window goes on painting
// and the user's input waits. Throws rt::Failure as SaveFile does.
void SaveFileFromWindow(const std::string& path, std::string contents);

}  // namespace toolkit
