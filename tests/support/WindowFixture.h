// A fresh main window for each test, failures captured instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/NumericEnvironment.h"
#include "toolkit/Failure.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
#include "ui/Unit1.h"

// Replaces the text of `edit` as the user's paste over all of it would:
// its change event runs before this returns.
inline void SetText(toolkit::TEdit& edit, const std::string& text) {
  static_cast<QLineEdit*>(toolkit::WidgetOf(edit))->setText(QString::fromStdString(text));
}

// The resident set of this process, in bytes.
inline std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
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
    QApplication::processEvents();
  }

  void TearDown() override {
    Form1 = nullptr;
    form.reset();
    toolkit::SetFailureReporter(nullptr);
  }

  // Resizes the window to the reference client area of 827 x 645 (plot box
  // Right 822, Bottom 635), with its horizontal scroll bar below.
  void UseReferenceClientArea() {
    auto* area = static_cast<QAbstractScrollArea*>(toolkit::WindowOf(*form));
    toolkit::WindowOf(*form)->resize(827, 645 + area->horizontalScrollBar()->sizeHint().height());
    QApplication::processEvents();
    ASSERT_EQ(form->ClientWidth(), 827);
    ASSERT_EQ(form->ClientHeight(), 645);
  }

  // Switches the process's locale and announces it as the system would.
  // A locale that is not installed would leave the separator as it was:
  // that is one clear failure here, not a row of misleading ones later.
  static void UseLocale(const char* name) {
    setenv("LC_ALL", name, 1);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    const std::string expected = std::string(name).starts_with("it_IT") ? "," : ".";
    ASSERT_EQ(toolkit::DecimalSeparator(), expected) << "the locale " << name << " is not installed";
  }

  std::unique_ptr<TForm1> form;
  std::vector<std::string> captions;
  std::vector<std::string> reports;
  std::vector<std::string> quoted;  // the user's text each report quotes
};
