// The application object: the run-time set-up, the event loop on one
// thread, the queued quit, and the settings the program reads from the
// system (the decimal separator).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/SidePart.h"

namespace toolkit {

class TForm;
struct ApplicationSide;  // Side.h

// The window cannot open: the window system cannot be used (no display
// named, one out of reach, no screen, too few colours, a window the system
// will not make). What it says is the cause in the program's words
// ("cannot open the display ':9'").
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one line the program prints for the cause of a window that cannot
// open, where it must print it at once (see TApplication).
using NoWindowLine = std::function<std::string(const std::string& cause)>;

// The title of the application from the program file's path: the name
// without its directory, cut at the first full stop, the first character
// as written and the others in lower case.
std::string ApplicationTitle(const std::string& programPath);

namespace probe {
void UseDecimalSeparator(const std::string& separator);
}

class TApplication {
 public:
  // Sets up the numeric environment, the window system connection and
  // the locale settings. One per process; `Application` points to it.
  // When the window system cannot be used and `noWindow` is set, throws
  // WindowUnavailable with the cause, rather than aborting with the window
  // system's messages; only where the window system would end the process
  // itself at once (a fatal message of Qt's while it connects, where
  // nothing else can run) does the program print noWindow(cause) alone and
  // end with exit code 1 there. (Forms throw it too, where the system will
  // not make their windows.)
  // The windows belong to the desktop entry `desktopEntry` (its name
  // without ".desktop"), where the side has desktop entries (SideFeatures):
  // window managers and Wayland take the icon from it.
  TApplication(int& argc, char** argv, const NoWindowLine& noWindow = {}, const std::string& desktopEntry = {});
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates a form of class F, stores it in `reference` and shows it. The
  // application owns it until the event loop has ended, and then clears
  // `reference`.
  template <class F>
  void CreateForm(F*& reference) {
    auto form = std::make_unique<F>();
    reference = form.get();
    forget_.push_back([&reference] { reference = nullptr; });
    AdoptForm(std::move(form));
  }

  // Runs the event loop until a quit request is taken from the queue, or
  // the window system destroys a form's window (another client may);
  // returns the process's exit code, 0 in both cases.
  int Run();

  // Queues a quit request.
  void Terminate();

  // Queues `handler` to run as an event handler (see Dispatch) once the
  // event loop takes it.
  void Queue(std::function<void()> handler);

  const std::string& Title() const { return title_; }

  // The locale's decimal separator, read at start-up and again whenever
  // the system announces a change of its settings.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }

 private:
  // The tests' hook gives a separator as the settings' reading would
  // (toolkit/Probe.h).
  friend void probe::UseDecimalSeparator(const std::string& separator);
  friend struct ApplicationSide;
  void AdoptForm(std::unique_ptr<TForm> form);
  void DestroyForms();
  // ---- events from the side ----
  // The system's settings changed (the decimal separator among them).
  void SettingsChanged();

  // The window system's side: its application object and what watches it;
  // destroyed last.
  struct Native;
  SidePart<Native> native_;
  std::vector<std::unique_ptr<TForm>> forms_;
  std::vector<std::function<void()>> forget_;  // clear the references to destroyed forms
  std::string title_;
  std::string decimalSeparator_ = ".";
};

// The one application object, as the toolkit's programs know it.
extern TApplication* Application;

// The decimal separator as the application last read it; "." before there
// is an application.
std::string DecimalSeparator();

}  // namespace toolkit
