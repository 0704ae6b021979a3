// The seam of the window toolkit: every function a side defines, by
// concern, each with its contract. A side is a folder (toolkit/qt/ over
// Qt 6 Widgets, toolkit/win32/ over Windows' own window API) that the
// build picks (GRAFICI_SIDE), never the program at run time; it defines
// what is listed here, in the file of its folder that the concern names,
// and nothing it lacks goes unnoticed: what a side does not define fails
// to link. The shared halves (toolkit/*.cpp) define every public member
// of the toolkit's classes and do what every side would do alike: the
// numeric set-up around the window system's start, each callback run as
// an event (Dispatch: a failure reported, the numeric environment reset),
// the captured keys' rule, the commands' entries and their state, the
// SVG, the boxes' one-at-a-time rule and their answers run as events. A
// side turns its window system's events into the calls the shared halves
// offer it (the "events from the side" of TForm, TEdit, TButton and
// TCommands) and does what the system alone can do.
//
// Each public class keeps its side's own data in a private Native, made
// and ended by the side (SidePart.h), that only the side's sources see;
// the structs below are friends of the classes they serve, so that a side
// reaches the Native and the shared half's events, and no public header
// names a side's class (tests/check_layers.sh). What a side makes and
// what not is said once, in SideFeatures.h; its folder's README.md names
// its files. The tests' hook is listed apart, in Probe.h (toolkit_probe).
//
// Everything here runs on the window's thread, unless it says otherwise,
// and may take only what the user's interaction takes: no call waits on
// another program (a sound server, a printer spooler) for long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "canvas/Recording.h"
#include "image/ImageFormat.h"
#include "toolkit/Questions.h"
#include "toolkit/SideFeatures.h"
#include "toolkit/TControl.h"
#include "toolkit/logic/FailureText.h"

namespace toolkit {

class TApplication;
class TButton;
class TCommands;
class TEdit;
class TForm;
class TLabel;
class TWinControl;

// ---- Application.cpp: the connection to the window system, its loop ----
struct ApplicationSide {
  // Connects to the window system (the shared half has set the numeric
  // environment up, and sets it again after: a system's start may touch
  // it) and starts what watches it: a change of the system's settings
  // calls app.SettingsChanged(), a form's window destroyed by another
  // client app.Terminate(). Throws WindowUnavailable with the cause where
  // the system cannot be used; only where the system would end the process
  // itself at once does it print noWindow(cause) and exit(1) instead.
  // `desktopEntry` names the windows' desktop entry, empty where the side
  // has none (SideFeatures::DesktopEntries).
  static void Open(TApplication& app, int& argc, char** argv,
                   const std::function<std::string(const std::string& cause)>& noWindow,
                   const std::string& desktopEntry);
  // Ends what Open started; the forms are gone already.
  static void Close(TApplication& app);
  // Runs the event loop until a quit that Quit queued is taken from it.
  static void RunLoop(TApplication& app);
  // Queues the loop's end behind what is queued already; returns at once.
  static void Quit(TApplication& app);
  // Queues `handler` to run on the window's thread once the loop takes
  // it, in the order queued (the shared half has made it an event); from
  // any thread (the sound thread reports its failures so), returning at
  // once.
  static void Post(TApplication& app, std::function<void()> handler);
  // `text` in lower case, as the window system lowers it (every script's
  // letters).
  static std::string LowerCase(const std::string& text);
};

// ---- Form.cpp (and the files beside it that the side's README names):
// a form's window and its client area ----
struct FormSide {
  // The resolution of the screen a window opens on, in pixels per inch
  // (what the layout is scaled for; 96 where the side scales each window
  // itself).
  static int ScreenPixelsPerInch();
  // The form's window, at its laid-out place and size, hidden; it paints
  // its client area from the form: the background and the labels
  // (TForm::PaintControlsOnClient), what the canvas painted
  // (RetainedPainting), the band and the marker (Band, Marker), in that
  // order, below the windowed controls; it gives the form the pointer (its
  // events from the side, a drag followed to its end), the tooltip
  // (ToolTipAt) and the context menu (Commands().OpenContextMenu, and
  // OpenContextMenuFromKeyboard for the menu key and Shift+F10). Throws
  // WindowUnavailable where the system will not make it.
  static void Make(TForm& form);
  // Places the outer frame as laid out, or for the client size asked for
  // (TForm::SetClientSize), fitted to the screen.
  static void Place(TForm& form);
  // Places and shows the window; calls form.Placed() once the system has
  // placed it (framed, its client area laid out for the frame).
  static void Show(TForm& form);
  // The client area without scroll bars, in the layout's pixels.
  static int ClientWidth(const TForm& form);
  static int ClientHeight(const TForm& form);
  // Device pixels per layout pixel on the window's screen.
  static double DevicePixelRatio(const TForm& form);
  // The scroll position: where the client origin lies in the content.
  static int ScrollX(const TForm& form);
  static int ScrollY(const TForm& form);
  // The screen point of the client point (x, y).
  static std::pair<int, int> ScreenPoint(const TForm& form, int x, int y);
  // How wide `text` is in the window font, in the layout's pixels (rounded
  // up), as the window writes it.
  static int TextWidth(const TForm& form, const std::string& text);
  // The windowed controls in the keyboard's order (Tab, Shift+Tab),
  // `first` (if any) to take the focus first.
  static void OrderControls(TForm& form, const std::vector<TWinControl*>& order, TWinControl* first);
  // The scroll range and the client content follow the controls shown
  // (TForm::ScrollRangeX, ScrollRangeY).
  static void FitContent(TForm& form);
  // `area` of the content is painted again soon; what lies outside it
  // need not be.
  static void InvalidateContent(TForm& form, const canvas::PixelRect& area);
  // The whole client area painted again at once.
  static void RepaintAll(TForm& form);
  // Whether the form captures keys now (TForm::SetKeyCapture): while it
  // does, each key of the window that TKey names goes to
  // form.KeyPressed() before the control with the focus sees it, and a
  // turn to a control (Tab, Shift+Tab, a press on one) to
  // form.TurnedToControl().
  static void WatchKeys(TForm& form, bool watch);
  // What screen readers find: the image over `area` of the content, its
  // name and description; a text said at once; the focus on that image
  // while `on` (and back after) where the system gives an image a focus;
  // what the window is for.
  static void DescribeImage(TForm& form, const canvas::PixelRect& area, const std::string& name,
                            const std::string& description);
  static void Announce(TForm& form, const std::string& text);
  static void FocusImage(TForm& form, bool on);
  static void DescribeWindow(TForm& form, const std::string& description);
};

// ---- Controls.cpp: the windows of the controls, the labels painted ----
struct ControlSide {
  // The control's window, at its laid-out place in the form's client area
  // (a child of it, in the control's font and colours): an edit box that
  // keeps at most TEdit::kMaxLength units and calls edit.Changed() as the
  // user changes its text; a button that calls button.Pressed() when the
  // user presses it; for a label, what screen readers find of it.
  static void MakeEdit(TEdit& edit);
  static void MakeButton(TButton& button);
  static void MakeLabel(TLabel& label);
  // Shown or hidden (a box that had the focus gives it to the next one);
  // whether it is.
  static void Show(TWinControl& control, bool visible);
  static void ShowLabel(TLabel& label, bool visible);
  static bool Visible(const TWinControl& control);
  // Painted again at once.
  static void Repaint(TWinControl& control);
  static void RepaintLabel(const TLabel& label);
  // The keyboard's focus.
  static void SetFocus(TWinControl& control);
  static bool Focused(const TWinControl& control);
  // What a screen reader says of the control.
  static void Describe(TWinControl& control, const std::string& name, const std::string& description);
  // An edit box's text; replaced without calling Changed().
  static std::string Text(const TEdit& edit);
  static void ShowText(TEdit& edit, const std::string& text);
  // Clicked as the user would click it (Pressed() called, the focus kept).
  static void Click(TButton& button);
  // The label on the client area, in `painter`'s area (which it may leave
  // alone where it lies outside): its background, its caption in its font
  // (condensed where the caption is wider than the label).
  static void PaintLabel(const TLabel& label, TControl::ClientPainter& painter);
};

// ---- Commands.cpp: the commands' entries, shortcuts and menu ----
struct CommandSide {
  // The entry of `commands.Command(command)` and its shortcut, working
  // anywhere in the window but for the keys an edit box with the focus
  // takes for itself (copy, paste, undo, ...); the shortcut or the entry
  // chosen calls commands.Chosen(command).
  static void Add(TCommands& commands, int command);
  // The entry greyed, its shortcut doing nothing; checked (a check mark).
  static void Enable(TCommands& commands, int command, bool enabled);
  static void Check(TCommands& commands, int command, bool checked);
  // A menu of `entries` (-1 a separator) at the screen point (x, y): the
  // entry chosen calls commands.ChosenFromMenu(); returns at once, or once
  // the menu is gone where the system's menu holds its caller.
  static void ShowMenu(TCommands& commands, const std::vector<int>& entries, int x, int y);
};

// ---- Dialogs.cpp: the boxes and dialogs behind the toolkit's reporters
// and askers (Failure.h, FileDialog.h, TextQuestion.h) ----
//
// Each takes its answer as a continuation: a side whose system can hold
// the caller (a modal loop) calls it before returning; one that cannot
// calls it later from its event loop. Either way it is called once. While
// a box is up, the program's other windows take no input.

// The failure box: the stop icon, the report's caption and text, OK,
// Ctrl+C copying the text; `closed` once it is dismissed, after which the
// focus is back on the control that had it.
void ShowFailureBox(const FailureReport& report, const std::function<void()>& closed);
// The system's save dialog (which asks before a name typed replaces a
// file); the choice, or none where the user cancels.
void ShowSaveDialog(const SaveRequest& request, const std::function<void(std::optional<FileChoice>)>& answer);
// The question that dialog asks of an existing file, in a box of its own:
// whether it may be replaced.
void ShowReplaceBox(const std::string& caption, const std::string& path, const std::function<void(bool)>& answer);
// A line of text asked for in a box with the prompt, OK and Annulla.
void ShowTextBox(const TextRequest& request, const TextAnswer& answer);
// What a program started from the desktop would have printed, in a box
// captioned with the title of `programPath`, the stop icon where `failed`;
// returns once it is dismissed. Only where SideFeatures::ProgramTextBox
// (ProgramText.h).
void ShowProgramText(const std::string& programPath, const std::string& text, bool failed);

// ---- Export.cpp: images, the clipboard, the printer (Export.h) ----

// `primitives` as the window paints them, into `area` (not empty): a PNG
// of the screen's pixels at `ratio` (Png), or a PDF of vector paths, one
// page of the area's size (where the side makes none,
// SideFeatures::PdfDocuments, a failure that says so). The shared half
// makes the SVG. Throws rt::Failure.
std::string RenderPixelsOrPdf(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                              image::ImageFormat format, const std::string& title, double ratio);
// Text on the clipboard, in the system's line ends.
void PutTextOnClipboard(const std::string& text);
// The drawing on the clipboard: its pixels at `ratio` as the system's
// image and as PNG, and `svg` beside them.
void PutImageOnClipboard(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio,
                         const std::string& svg);
// The print dialog, then the drawing on one page, scaled to fill it at its
// own aspect ratio; nothing when the dialog is cancelled. Throws
// rt::Failure.
void PrintOnPaper(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                  const std::string& title);

// ---- WindowFiles.cpp: work beside the window (WindowFiles.h) ----

// Runs `work` on a thread of its own and returns when it is done;
// meanwhile the window paints, and the user's input and the queued
// handlers wait. `work` throws nothing.
void RunBesideTheWindow(const std::function<void()>& work);

// ---- the sound output, by operating system, not by side
// (toolkit/sound/: PulseAudio.cpp, WaveOut.cpp) ----

// A stream of 16-bit stereo frames to the system's sound output. Made,
// used and ended on the toolkit's sound thread alone (toolkit/Sound.cpp),
// never on the window's: any call may wait for as long as the system
// takes to answer. A call that fails throws rt::Failure ("Cannot play the
// sound. ...", the reason in English whatever the system's language); the
// stream is then ended and another opened for the next sound.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // Queues `count` samples (left and right by turns) to be heard after
  // those before; may wait while the system's buffer is full.
  virtual void Write(const std::int16_t* samples, std::size_t count) = 0;
  // Drops what was written and is not heard yet.
  virtual void Flush() = 0;
  // How long what was written still takes to be heard, in seconds.
  virtual double Ahead() = 0;
};
// Opens the system's output for `rate` frames a second, its library loaded
// on the first call (never at the program's start). Throws rt::Failure
// where there is none to play on.
std::unique_ptr<SoundStream> OpenSoundStream(int rate);
// The program ends while the sound thread is held in a call the system
// does not answer (SoundOutputHeld): where ending the output's library
// would wait on that call too, the process ends here, its buffered output
// written (Windows' wave output, which wine's end waits on); elsewhere
// nothing.
void EndHeldSoundOutput();

}  // namespace toolkit
