#include "runtime/Locale.h"

#include <langinfo.h>
#include <locale.h>

namespace rt {
namespace {

// The length of the UTF-8 sequence that `lead` begins; 0 when it begins none.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string DecimalSeparatorFrom(std::string_view raw) {
  if (raw.empty()) return ".";
  const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(raw[0]));
  if (length == 0 || raw.size() != length) return ".";
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(raw[i])) return ".";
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
