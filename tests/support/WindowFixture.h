// A fresh main window for each test, failures captured instead of shown.
// The same on both window sides: what it asks of the window goes through
// the toolkit's probe (toolkit/Probe.h).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/NumericEnvironment.h"
#include "toolkit/Failure.h"
#include "toolkit/Probe.h"
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

#ifdef _WIN32
#include <windows.h>
// psapi after windows.h
#include <psapi.h>
#else
#include <unistd.h>

#include <fstream>
#endif

namespace canvas {
inline void PrintTo(TColor c, std::ostream* os) { *os << "rgb(" << +c.r << ", " << +c.g << ", " << +c.b << ")"; }
}  // namespace canvas
namespace toolkit {
inline void PrintTo(const TBounds& b, std::ostream* os) {
  *os << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
}
}  // namespace toolkit

// Replaces the text of `edit` as the user's paste over all of it would:
// its change event runs before this returns.
inline void SetText(toolkit::TEdit& edit, const std::string& text) { toolkit::probe::PasteOver(edit, text); }

// The resident set of this process, in bytes.
inline std::size_t ResidentBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
#else
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::InitNumericEnvironment();
    toolkit::SetFailureReporter([this](const toolkit::FailureReport& report) {
      captions.push_back(report.Caption);
      reports.push_back(report.Text);
      quoted.push_back(report.QuotedBegin == std::string::npos
                           ? std::string()
                           : report.Text.substr(report.QuotedBegin, report.QuotedLength));
    });
    UseLocale("it_IT.UTF-8");
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->Show();
    toolkit::probe::ProcessEvents();
  }

  void TearDown() override {
    Form1 = nullptr;
    form.reset();
    toolkit::SetFailureReporter(nullptr);
  }

  // The reference client area of 827 x 645 (plot box Right 822, Bottom
  // 635), with its horizontal scroll bar below.
  void UseReferenceClientArea() {
    toolkit::probe::ResizeWindow(*form, 827, 645);
    // and taller by what the scroll bar takes of it (again, where the
    // window manager had not yet framed the window for the last size:
    // seen now and then under wine with openbox)
    for (int tries = 0; tries < 5 && form->ClientHeight() != 645; ++tries)
      toolkit::probe::ResizeWindow(*form, 827, 645 + 645 - form->ClientHeight());
    ASSERT_EQ(form->ClientWidth(), 827);
    ASSERT_EQ(form->ClientHeight(), 645);
  }

  // Switches the system's locale to `name` ("it_IT.UTF-8": a comma, "C": a
  // point) and announces it as the system would. A locale that is not
  // installed would leave the separator as it was: that is one clear
  // failure here, not a row of misleading ones later.
  static void UseLocale(const char* name) {
    const std::string expected = std::string(name).starts_with("it_IT") ? "," : ".";
    toolkit::probe::UseDecimalSeparator(expected);
    ASSERT_EQ(toolkit::DecimalSeparator(), expected) << "the locale " << name << " is not installed";
  }

  // Runs the window's events until `condition` holds, for at most
  // `seconds`; whether it came to hold.
  template <class Condition>
  static bool EventsUntil(Condition condition, int seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      toolkit::probe::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // The client area's pixel at (x, y) as the screen shows it.
  toolkit::TColor Shown(int x, int y) const { return toolkit::probe::ClientImage(*form).At(x, y); }

  std::unique_ptr<TForm1> form;
  std::vector<std::string> captions;
  std::vector<std::string> reports;
  std::vector<std::string> quoted;  // the user's text each report quotes
};
