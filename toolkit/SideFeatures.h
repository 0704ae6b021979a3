// What one side of the window toolkit makes and another does not, said
// once for every side and read where it matters, by the toolkit and by
// the program beside it (the command line, which loads no side). The
// build names the side (GRAFICI_SIDE; toolkit/Side.h).
#pragma once

namespace toolkit {

struct SideFeatures {
  // Makes PDF documents itself (Windows leaves them to the system's PDF
  // printer): `--export a.pdf`, "Salva grafico…" as PDF.
  bool PdfDocuments;
  // The windows belong to a desktop entry, which gives them their icon and
  // name on the desktop (Linux desktops; a Windows window takes the
  // program file's): the application is given the entry's name.
  bool DesktopEntries;
  // A program started from the desktop has no terminal: what it would
  // have printed is shown in a box at its end (ShowProgramText, Windows).
  bool ProgramTextBox;
};

#if defined(GRAFICI_SIDE_QT)
inline constexpr SideFeatures kSideFeatures{.PdfDocuments = true, .DesktopEntries = true, .ProgramTextBox = false};
#elif defined(GRAFICI_SIDE_WIN32)
inline constexpr SideFeatures kSideFeatures{.PdfDocuments = false, .DesktopEntries = false, .ProgramTextBox = true};
#else
#error "the build names the toolkit's side (GRAFICI_SIDE)"
#endif

}  // namespace toolkit
