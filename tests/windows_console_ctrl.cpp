// Ctrl+C and Ctrl+Break pressed in a console while a program runs there:
// the program is started in this program's console, the event goes to
// every program of the console (as the keys send it), and what became of
// it is said: "ended 0x..." with its exit code (and, for grafici, whether
// its window went), or "still running" (then it is ended here).
//   windows_console_ctrl.exe c|break GRAFICI.COM   grafici.com with its window open
//   windows_console_ctrl.exe c|break               a console program of its own (this one, waiting)
//   windows_console_ctrl.exe wait                  waits a minute, as a console program does its work
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// This program stays: the event is for the others.
BOOL WINAPI Stay(DWORD) { return TRUE; }

HWND WindowOfGrafici() { return FindWindowW(nullptr, L"Grafici"); }

template <class Condition>
bool Within(DWORD milliseconds, Condition condition) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (!condition()) {
    if (GetTickCount64() > end) return false;
    Sleep(20);
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"wait") {
    Sleep(60000);
    return 0;
  }
  if (argc < 2) return 2;
  const bool c = std::wstring(argv[1]) == L"c", grafici = argc > 2;
  if (!GetConsoleWindow() && !AttachConsole(ATTACH_PARENT_PROCESS)) AllocConsole();
  SetConsoleCtrlHandler(Stay, TRUE);
  wchar_t self[MAX_PATH]{};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring program = grafici ? argv[2] : self;
  std::wstring line = L"\"" + program + L"\"" + (grafici ? L" --a 0,5" : L" wait");
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
    std::printf("cannot start: %lu\n", GetLastError());
    return 1;
  }
  HANDLE window = nullptr;  // grafici.exe, whose window it is
  if (grafici) {
    if (!Within(30000, [] { return WindowOfGrafici() != nullptr; })) {
      std::printf("no window\n");
      TerminateProcess(process.hProcess, 1);
      return 1;
    }
    DWORD id = 0;
    GetWindowThreadProcessId(WindowOfGrafici(), &id);
    window = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  } else {
    Sleep(1000);
  }
  GenerateConsoleCtrlEvent(c ? CTRL_C_EVENT : CTRL_BREAK_EVENT, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    std::printf("still running\n");
    TerminateProcess(process.hProcess, 1);
    if (window) TerminateProcess(window, 1);
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("ended 0x%08lX", code);
  if (window) {
    const bool gone = WaitForSingleObject(window, 5000) == WAIT_OBJECT_0;
    std::printf(", the window %s", gone ? "gone" : "still there");
    if (!gone) TerminateProcess(window, 1);
  }
  std::printf("\n");
  return 0;
}
