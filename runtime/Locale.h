// The decimal separator of the operating system's default locale.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The separator for decimal numbers of the locale named by the
// environment (LC_ALL, LC_NUMERIC, LANG), or on Windows of the user's
// regional settings, as UTF-8. "." when that locale cannot be loaded or
// its separator is not exactly one character. The process's global
// locale is neither read nor changed.
std::string SystemDecimalSeparator();

// The rule above, for a separator already read ("." unless `raw` is one
// UTF-8 character).
std::string DecimalSeparatorFrom(std::string_view raw);

}  // namespace rt
