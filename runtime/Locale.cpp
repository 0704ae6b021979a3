/*
 * Decodes one character from `raw` and keeps the text only if nothing follows.
 */
#include "runtime/Locale.h"

#include "runtime/Utf8.h"

namespace rt {
std::string DecimalSeparatorFrom(std::string_view raw) {
  std::size_t end = 0;
  if (!BeginsCharacter(raw, 0)) return ".";
  NextCharacter(raw, end);
  return end == raw.size() ? std::string(raw) : ".";
}

}  // namespace rt
