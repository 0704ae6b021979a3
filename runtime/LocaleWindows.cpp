#include <windows.h>

#include "runtime/Locale.h"
#include "runtime/WideText.h"

namespace rt {

// The user's own setting, as the control panel shows it.
std::string SystemDecimalSeparator() {
  wchar_t decimal[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  if (length <= 1) return ".";
  return DecimalSeparatorFrom(Utf8Text(std::wstring_view(decimal, static_cast<std::size_t>(length - 1))));
}

}  // namespace rt
