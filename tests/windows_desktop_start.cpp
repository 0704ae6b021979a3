// Starts a program as the desktop does (the Start menu, Explorer): no
// console of the starter's and no standard handles (a console program
// gets a console of its own, as from the desktop). Where it shows a box
// captioned "grafici", prints the box's text and presses its OK; then
// prints the program's exit code, and whether a console was made for it.
//   windows_desktop_start.exe PROGRAM [ARGUMENTS...]
#include <windows.h>
// (after windows.h, whose types it takes)
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

struct Found {
  DWORD process;
  HWND box = nullptr;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  if (owner == found->process && IsWindowVisible(window) && std::wstring(caption) == L"grafici") {
    found->box = window;
    return FALSE;
  }
  return TRUE;
}

// The message of a message box: its static text with the most characters.
BOOL CALLBACK LongestText(HWND child, LPARAM data) {
  auto* text = reinterpret_cast<std::wstring*>(data);
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (std::wstring(name) != L"Static") return TRUE;
  std::wstring shown(GetWindowTextLengthW(child) + 1, L'\0');
  shown.resize(GetWindowTextW(child, shown.data(), static_cast<int>(shown.size())));
  if (shown.size() > text->size()) *text = shown;
  return TRUE;
}

// A console window belongs to a console host, not to the program: whether
// the program is attached to one is asked of the system's process list.
bool HasConsoleHost(DWORD parent) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, L"conhost.exe") == 0) found = true;
  CloseHandle(snapshot);
  return found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: windows_desktop_start PROGRAM [ARGUMENTS...]\n", stderr);
    return 2;
  }
  std::wstring line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &start,
                      &process))
    return 3;
  bool console = false;
  for (int tries = 0; tries < 200; ++tries) {
    console = console || HasConsoleHost(process.dwProcessId);
    Found found{process.dwProcessId};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
    if (found.box) {
      std::wstring text;
      EnumChildWindows(found.box, LongestText, reinterpret_cast<LPARAM>(&text));
      while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
      std::printf("box: %ls\n", text.c_str());
      PostMessageW(found.box, WM_COMMAND, IDOK, 0);
      break;
    }
    if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) break;
  }
  WaitForSingleObject(process.hProcess, 10000);
  DWORD code = 255;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("exit code: %lu\nconsole: %s\n", code, console ? "made" : "none");
  return 0;
}
