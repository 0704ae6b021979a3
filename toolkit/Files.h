// Writing files all or nothing.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Writes `contents` to `path` through a temporary file renamed into place,
// so an existing file is never left half-written. Throws rt::Failure
// naming the file and the reason ("Cannot create file "<path>". <reason>"),
// the path marked as the user's text.
void SaveFile(const std::string& path, std::string_view contents);

}  // namespace toolkit
