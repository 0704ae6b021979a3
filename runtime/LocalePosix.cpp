/*
 * Reads the radix character from a temporary locale object holding the environment's numeric
 * category.
 */
#include <langinfo.h>
#include <locale.h>

#include "runtime/Locale.h"

namespace rt {

std::string SystemDecimalSeparator() {
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  // Copied before freelocale, which may invalidate `radix`.
  std::string separator = DecimalSeparatorFrom(radix ? radix : "");
  freelocale(locale);
  return separator;
}

}  // namespace rt
