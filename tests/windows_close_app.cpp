// Asks the top-level window captioned CAPTION to close as Windows asks a
// program whose files an installer must replace or remove (the restart
// manager's way): WM_QUERYENDSESSION, then WM_ENDSESSION, both with
// ENDSESSION_CLOSEAPP. Exit code 0 when the window said yes.
//   windows_close_app.exe CAPTION
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: windows_close_app CAPTION\n", stderr);
    return 2;
  }
  const HWND window = FindWindowW(nullptr, argv[1]);
  if (!window) return 3;
  DWORD_PTR agreed = 0;
  if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000, &agreed) ||
      !agreed)
    return 1;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000, &ignored);
  return 0;
}
