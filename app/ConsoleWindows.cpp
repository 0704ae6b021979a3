// grafici.com: the program as a command for cmd.exe and PowerShell, which
// run grafici.com before grafici.exe when the user types `grafici`. It is
// a console program, so the shell waits for it: it runs grafici.exe (a
// window program, which no console opens for when it is started from the
// desktop) with the same arguments, hands it its console and standard
// handles, waits, and ends with its exit code. Ctrl+C, Ctrl+Break and the
// console's closing reach grafici.exe through the console they share, and
// end it as they end any console program; this program only waits for it,
// and ends with the code Windows gives it for that.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

// The command line after the program's own name, as the system holds it
// (the arguments untouched: quotes, spaces and all, UTF-16 as given).
const wchar_t* Arguments(const wchar_t* line) {
  bool quoted = false;
  for (; *line; ++line) {
    if (*line == L'"')
      quoted = !quoted;
    else if (!quoted && (*line == L' ' || *line == L'\t'))
      break;
  }
  return line;
}

// `handle` as one that grafici.exe inherits; null where there is none.
HANDLE Inheritable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (!handle || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

// A line of this program's own on the standard error.
void Say(const wchar_t* line, const char* bytes) {
  DWORD written = 0;
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (!WriteConsoleW(error, line, static_cast<DWORD>(wcslen(line)), &written, nullptr))
    WriteFile(error, bytes, static_cast<DWORD>(strlen(bytes)), &written, nullptr);
}

// This program's answer to Ctrl+C, Ctrl+Break and the others: taken, so
// that it goes on waiting for grafici.exe, which they end. (A handler, not
// the console's "ignore Ctrl+C" mark, which grafici.exe would inherit.)
BOOL WINAPI WaitForTheProgram(DWORD) { return TRUE; }

}  // namespace

int wmain() {
  // grafici.exe beside this program.
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return 1;
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  const std::size_t dot = program.find_last_of(L'.');
  program = program.substr(0, dot == std::wstring::npos ? program.size() : dot) + L".exe";
  std::wstring line = L"\"" + program + L"\"" + Arguments(GetCommandLineW());

  // Ctrl+C is grafici.exe's to take; this program waits for its end.
  SetConsoleCtrlHandler(WaitForTheProgram, TRUE);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = Inheritable(STD_INPUT_HANDLE);
  start.hStdOutput = Inheritable(STD_OUTPUT_HANDLE);
  start.hStdError = Inheritable(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
    Say(L"grafici: cannot start grafici.exe beside grafici.com\r\n",
        "grafici: cannot start grafici.exe beside grafici.com\r\n");
    return 1;
  }
  for (const HANDLE handle : {start.hStdInput, start.hStdOutput, start.hStdError})
    if (handle) CloseHandle(handle);
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
