#include <windows.h>

#include "runtime/Locale.h"
#include "runtime/WideText.h"

namespace rt {

// The user's own setting, as the regional settings of the control panel
// write it, read afresh each time: a process that asks the system's
// locale functions may be given the value it read first (wine keeps it
// for the process's life), however the setting changed since. Where the
// user has none of their own, the user's locale gives it.
std::string SystemDecimalSeparator() {
  wchar_t decimal[8] = {};
  DWORD size = sizeof decimal;
  const LSTATUS own = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ,
                                   nullptr, decimal, &size);
  if (own == ERROR_SUCCESS) return DecimalSeparatorFrom(Utf8Text(decimal));
  if (own == ERROR_MORE_DATA) return ".";  // far more than one character
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  if (length <= 1) return ".";
  return DecimalSeparatorFrom(Utf8Text(std::wstring_view(decimal, static_cast<std::size_t>(length - 1))));
}

}  // namespace rt
