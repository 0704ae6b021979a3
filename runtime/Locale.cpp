#include "runtime/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include "runtime/Utf8.h"

namespace rt {
std::string DecimalSeparatorFrom(std::string_view raw) {
  std::size_t end = 0;
  if (!BeginsCharacter(raw, 0)) return ".";
  NextCharacter(raw, end);
  return end == raw.size() ? std::string(raw) : ".";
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
