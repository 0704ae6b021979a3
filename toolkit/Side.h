// The seam of the window toolkit: what each of its two sides gives.
// toolkit/qt/ is the side over Qt 6 Widgets (Linux), toolkit/win32/ the
// side over Windows' own window API; one of them is built in, chosen by
// the build, never at run time. The public headers (TForm.h, ...) declare
// everything; the shared halves (toolkit/*.cpp) do what the sides do
// alike; each side defines the rest, concern by concern, in the file of
// the same name in its folder. What a side does not define fails to link.
// Each class keeps its side's own data in a private Native that only the
// side's sources see (made and ended through SidePart.h), and no public
// header names a side's class (tests/check_layers.sh). What a side makes
// and what not is listed in its folder's README.md.
//
// Concern, where it is declared, and what each side defines there:
//
//   Application.cpp  TApplication.h  TApplication: the connection to the
//                    window system, the event loop, the queued quit and
//                    handlers, the settings read (the decimal separator);
//                    LowerCase.
//   Form.cpp         TForm.h         TForm: the window (MakeWindow, Show,
//                    Place, its client size, ScreenPixelsPerInch,
//                    DevicePixelRatio), what the shared half asks of it
//                    (OrderControls, FitContent, InvalidateContent,
//                    RepaintAll, ScrollX, ScrollY), the screen readers'
//                    image and announcements (DescribeImage, Announce).
//                    Painting, scrolling and events may lie in files of
//                    their own beside it (the side's README.md names
//                    them).
//   Controls.cpp     TWinControl.h   the windows of the controls (MakeWindow,
//                    TEdit.h, ...    ShowNative, Attach, texts, focus,
//                                    painting a label on the client area).
//   Commands.cpp     TCommands.h     the commands' entries and shortcuts,
//                                    ShowMenu.
//   Dialogs.cpp      (below)         the failure box, the save dialog, its
//                                    question.
//   Export.cpp       Export.h        images, the clipboard, printing.
//   WindowFiles.cpp  WindowFiles.h   RunBesideTheWindow.
//   Sound.cpp        Sound.h         the sound output (TheSoundOutput,
//                                    below), its library loaded on the
//                                    first sound.
//   Accessible.cpp   (the side's)    what screen readers find of the
//                                    controls.
//   Probe.cpp        Probe.h         the tests' hook: pixels, controls
//                                    and input as the window system has
//                                    them (a library of its own).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Failure.h"
#include "toolkit/FileDialog.h"

namespace toolkit {

// Where the two sides differ by what their systems have, said rather than
// left as a body that does nothing; the shared code and the window ask.
struct SideFeatures {
  // Makes PDF documents itself (Windows leaves them to the system's PDF
  // printer).
  bool PdfDocuments;
  // The windows belong to a desktop entry, which gives them their icon and
  // name on the desktop (Linux desktops; Windows takes the program file's).
  bool DesktopEntries;
};
extern const SideFeatures kSideFeatures;

// ---- Sound.cpp: what plays a sound (Sound.h plays through it) ----

// Plays one sound at a time, while the program goes on.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Plays `stereo` from its start (nothing else is playing); throws
  // rt::Failure ("Cannot play the sound. ...") where it cannot.
  virtual void Play(std::vector<std::int16_t> stereo, int rate) = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};
// The side's output, made on its first use.
SoundOutput& TheSoundOutput();

// ---- Dialogs.cpp: the boxes and dialogs behind the toolkit's replaceable
// reporters and choosers (Failure.h, FileDialog.h) ----

// The modal failure box: the stop icon and OK, the other windows disabled
// while it is up, Ctrl+C copying its text; afterwards the focus returns
// to the control that had it.
void ShowFailureBox(const FailureReport& report);

// The system's save dialog, which asks before a name typed replaces a file.
std::optional<FileChoice> ShowSaveDialog(const SaveRequest& request);

// The question that dialog asks of an existing file, in a box of its own.
bool AskReplaceBox(const std::string& caption, const std::string& path);

}  // namespace toolkit
