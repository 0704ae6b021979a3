// The printers that a Windows program sees (under wine: those of the CUPS
// server it reaches), one name a line: what a printing test asks before
// it prints, rather than the host's own tools.
#include <windows.h>

#include <cstdio>
#include <vector>

int wmain() {
  const DWORD kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersW(kinds, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> printers(needed > 0 ? needed : 1);
  if (!EnumPrintersW(kinds, nullptr, 4, printers.data(), needed, &needed, &count)) return 1;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(printers.data());
  for (DWORD i = 0; i < count; ++i) std::printf("%ls\n", info[i].pPrinterName);
  return 0;
}
