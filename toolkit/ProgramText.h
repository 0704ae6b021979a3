// What a program started without a console (from the desktop) would have
// printed: shown to the user in a box at its end. Windows only: elsewhere
// a program started from the desktop has a terminal or a log.
#pragma once

#include <string>

namespace toolkit {

// A box captioned with the application title of `programPath`, with
// `text` as plain text and the stop icon where `failed`, else the
// information icon; it returns when the user dismisses it.
void ShowProgramText(const std::string& programPath, const std::string& text, bool failed);

}  // namespace toolkit
