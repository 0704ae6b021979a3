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
//   Sound.cpp        Sound.h         the sound output's stream
//                                    (OpenSoundStream, below), its
//                                    library loaded on the first sound.
//   Accessible.cpp   (the side's)    what screen readers find of the
//                                    controls.
//   Probe.cpp        Probe.h         the tests' hook: pixels, controls
//                                    and input as the window system has
//                                    them (a library of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Failure.h"
#include "toolkit/FileDialog.h"
#include "toolkit/SideFeatures.h"
#include "toolkit/TextQuestion.h"

namespace toolkit {

// ---- Sound.cpp: the sound output's stream (Sound.h plays through it) ----

// A stream of 16-bit stereo frames to the system's sound output. Made,
// used and ended on the toolkit's sound thread alone, never on the
// window's: any call may block for as long as the system takes to answer.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // Queues `count` samples (left and right by turns) to be heard after
  // those before; may wait while the system's buffer is full. Throws
  // rt::Failure ("Cannot play the sound. ..." in English) where the
  // output failed.
  virtual void Write(const std::int16_t* samples, std::size_t count) = 0;
  // Drops what was written and is not heard yet.
  virtual void Flush() = 0;
  // How long what was written still takes to be heard, in seconds.
  virtual double Ahead() = 0;
};
// Opens the system's output for `rate` frames a second (its library loaded
// on the first call). Throws rt::Failure ("Cannot play the sound. ...")
// where there is none to play on.
std::unique_ptr<SoundStream> OpenSoundStream(int rate);
// The program ends while the sound thread is held in a call the system
// does not answer (SoundOutputHeld): where ending the output's library
// would wait on that call too, the process ends here, its buffered output
// written (Windows' wave output, which wine's end waits on); elsewhere
// nothing.
void EndHeldSoundOutput();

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

// A line of text asked for in a modal box (TextQuestion.h): the answer to
// `answer`, once the box is closed.
void ShowTextBox(const TextRequest& request, const TextAnswer& answer);

}  // namespace toolkit
