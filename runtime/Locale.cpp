#include "runtime/Locale.h"

#include <langinfo.h>
#include <locale.h>

namespace rt {

std::string DecimalSeparatorFrom(std::string_view raw) {
  if (raw.empty()) return ".";
  const auto lead = static_cast<unsigned char>(raw[0]);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || raw.size() != length) return ".";
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(raw[i]) & 0xC0) != 0x80) return ".";
  return std::string(raw);
}

std::string SystemDecimalSeparator() {
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  std::string separator = DecimalSeparatorFrom(radix ? radix : "");
  freelocale(locale);
  return separator;
}

}  // namespace rt
