#include <windows.h>

#include "runtime/Locale.h"

namespace rt {

// The user's own setting, as the control panel shows it.
std::string SystemDecimalSeparator() {
  wchar_t decimal[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  if (length <= 1) return ".";
  char utf8[32] = {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, decimal, length - 1, utf8, sizeof utf8, nullptr, nullptr);
  return DecimalSeparatorFrom(std::string_view(utf8, bytes > 0 ? static_cast<std::size_t>(bytes) : 0));
}

}  // namespace rt
