// Texts as Windows' wide-character calls take and give them: UTF-16 in
// wchar_t, which is 16 bits there. The program's texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "runtime/Utf8.h"

namespace rt {

inline std::wstring WideText(std::string_view utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

inline std::string Utf8Text(std::wstring_view wide) { return Utf8FromUtf16(std::u16string(wide.begin(), wide.end())); }

}  // namespace rt
