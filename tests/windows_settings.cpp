// Changes the user's decimal separator as the regional settings of the
// control panel do: the setting is written, then its change is broadcast
// to every top-level window.
//   windows_settings.exe SEPARATOR
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: windows_settings SEPARATOR\n", stderr);
    return 2;
  }
  if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) return 1;
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000,
                      &answer);
  return 0;
}
