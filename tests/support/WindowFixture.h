// A fresh main window for each test, failures captured instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/NumericEnvironment.h"
#include "toolkit/Failure.h"
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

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

  // Switches the process's locale and announces it as the system would.
  static void UseLocale(const char* name) {
    setenv("LC_ALL", name, 1);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
  }

  std::unique_ptr<TForm1> form;
  std::vector<std::string> captions;
  std::vector<std::string> reports;
  std::vector<std::string> quoted;  // the user's text each report quotes
};
