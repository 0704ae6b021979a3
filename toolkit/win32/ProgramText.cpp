/*
 * Shows the text in a system message box titled for the program, and returns once the user has
 * closed it.
 */
#include "toolkit/ProgramText.h"

#include "toolkit/Side.h"
#include "toolkit/TApplication.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {

void ShowProgramText(const std::string& programPath, const std::string& text, bool failed) {
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(ApplicationTitle(programPath)).c_str(),
              MB_OK | (failed ? MB_ICONSTOP : MB_ICONINFORMATION) | MB_SETFOREGROUND);
}

}  // namespace toolkit
