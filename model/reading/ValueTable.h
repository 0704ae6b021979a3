// The table of values of a plot: its 301 samples (x, y), each written with
// 21 significant digits, enough for reading it back (strtold) to give the
// exact 80-bit value.
#pragma once

#include <string>
#include <string_view>

#include "curves/Sampling.h"

namespace model {

// `number` as written with '.', with `separator` in its place.
std::string WithSeparator(std::string_view number, std::string_view separator);

// One value with 21 significant digits in scientific notation, the sign of
// a negative zero kept, `separator` as the decimal separator.
std::string ExactNumberText(rt::Raw value, std::string_view separator);

// A file: header "x,y", one sample a line (RFC 4180 fields, LF line ends),
// '.' as the decimal point whatever the locale.
std::string ValuesCsv(const curves::SampleTables<rt::ExtReal>& samples);

// For a spreadsheet of the user's locale to open as two columns of
// numbers: as ValuesCsv, in the locale's notation (`separator`), the fields
// then separated by ';' where the decimal separator is a comma, as those
// locales' spreadsheets read CSV files.
std::string ValuesCsvFor(const curves::SampleTables<rt::ExtReal>& samples, std::string_view separator);

// For pasting into a spreadsheet: header "x<TAB>y", one sample a line,
// tab-separated, with the locale's decimal separator.
std::string ValuesTsv(const curves::SampleTables<rt::ExtReal>& samples, std::string_view separator);

}  // namespace model
