// The application title from the program file's path: the cases both
// window systems' sides are held to.
#pragma once

#include <ostream>

struct TitleCase {
  friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* path;
  const char* title;
};

// clang-format off
inline constexpr TitleCase kTitleCases[] = {
    {"installed", "/usr/local/bin/grafici", "grafici"},
    {"upper_case_with_suffix", "/opt/GRAFICI.EXE", "Grafici"},
    {"relative_with_suffix", "Project1.exe", "Project1"},
    {"cut_at_first_stop", "/x/my.prog.v2", "my"},
    {"non_ascii_first_character", "/x/\xc3\x88" "CCO.bin", "\xc3\x88" "cco"},
    {"hidden_file", "/x/.hidden", ""},
    {"bare_name", "grafici", "grafici"},
};
// clang-format on
