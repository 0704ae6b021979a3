// A soak of a fixed number of random commands in the window:
// texts with any bytes, draws, "Svuota", typing, resizing, scrolling and
// locale changes. Whatever happens, every message is well formed, no
// report opens while another is up, and what the window keeps of its
// plots stays bounded, and the controls show what the window model holds.
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <fstream>
#include <random>
#include <set>

#include "QtWindowFixture.h"

namespace {

// The same commands on every machine and in every build.
constexpr int kCommands = 1000;

// Any bytes, often pieces of numbers, now and then a very long text.
std::string RandomText(std::mt19937_64& random) {
  static const std::string kPieces[] = {"0",  "1", "2",  "3",  "4",     "9",      "-",     "+",        ",",
                                        ".",  "E", "e",  " ",  "E4932", "E-4950", "1E499", "\xc3\xa8", "\xe2\x80\xae",
                                        "%s", "'", "\t", "10", "6,28",  "-1",     "150",   "<b>",      "\xff"};
  std::string text;
  if (random() % 50 == 0) return std::string(4000 + random() % 2000, static_cast<char>('0' + random() % 10));
  const int pieces = static_cast<int>(random() % 6);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 8 == 0)
      text += static_cast<char>(random() % 256);
    else
      text += kPieces[random() % std::size(kPieces)];
  }
  return text;
}

// One of the messages a command can end with, followed by a full stop.
bool WellFormed(const toolkit::FailureReport& report) {
  static const std::set<std::string> kFixed{"Invalid floating point operation.", "Floating point division by zero.",
                                            "Floating point overflow.", "Format result longer than 4096 characters."};
  static const std::string kTails[] = {"' is not a valid integer value.", "' is not a valid floating point value."};
  const std::string& text = report.Text;
  if (report.QuotedBegin == std::string::npos) return kFixed.contains(text);
  if (report.QuotedBegin != 1 || text.empty() || text[0] != '\'') return false;
  const std::string tail = text.substr(1 + report.QuotedLength);
  return tail == kTails[0] || tail == kTails[1];
}

TEST_F(WindowTest, SoakOfRandomCommands) {
  std::mt19937_64 random(1215);
  int reportsUp = 0, badReports = 0, nestedReports = 0;
  toolkit::SetFailureReporter([&](const toolkit::FailureReport& report) {
    if (reportsUp > 0) ++nestedReports;
    ++reportsUp;
    reports.push_back(report.Text);
    if (!WellFormed(report)) {
      ++badReports;
      ADD_FAILURE() << "malformed message: " << report.Text;
    }
    // The user clicks again while the box is up: nothing may run.
    if (random() % 2) form->Run(model::Command::Draw);
    --reportsUp;
  });

  const std::size_t residentAtStart = ResidentBytes();
  std::size_t mostKept = 0;
  int outOfStep = 0;  // commands after which a control showed other than the model held
  for (int command = 0; command < kCommands; ++command) {
    switch (random() % 10) {
      case 0:
      case 1:
      case 2: {
        auto* box = &form->EditOf(model::kBoxes[random() % model::kBoxes.size()]);
        SetText(*box, RandomText(random));
        break;
      }
      case 3:
      case 4:
      case 5: form->Run(model::Command::Draw); break;
      case 6: form->Run(model::Command::Clear); break;
      case 7:
        toolkit::WindowOf(*form)->resize(100 + static_cast<int>(random() % 2400),
                                         100 + static_cast<int>(random() % 1900));
        break;
      case 8: toolkit::ScrollTo(*form, static_cast<int>(random() % 300), static_cast<int>(random() % 300)); break;
      default:
        if (random() % 2) {
          UseLocale(random() % 2 ? "C" : "it_IT.UTF-8");
        } else {
          auto* box = &form->EditOf(model::kBoxes[random() % model::kBoxes.size()]);
          std::string typed = RandomText(random);  // typed: printable ASCII keys only
          std::erase_if(typed, [](char c) { return c < 0x20 || c > 0x7E; });
          if (box->Visible()) QTest::keyClicks(toolkit::WidgetOf(*box), QString::fromStdString(typed.substr(0, 40)));
        }
        break;
    }
    QApplication::processEvents();
    mostKept = std::max(mostKept, toolkit::RetainedPrimitiveCount(*form));
    for (model::Box box : model::kBoxes) {
      const toolkit::TEdit* control = &form->EditOf(box);
      if (control->Text() != form->Model().Text(box) || control->Visible() != form->Model().Visible(box)) {
        if (++outOfStep == 1)
          ADD_FAILURE() << "box " << model::IndexOf(box) << " out of step after command " << command;
        break;
      }
    }
  }

  EXPECT_EQ(outOfStep, 0) << "the controls show what the window model holds";
  EXPECT_EQ(badReports, 0);
  EXPECT_EQ(nestedReports, 0) << "a report opened while another was up";
  EXPECT_LE(mostKept, 50u * 310u) << "the window keeps more of its plots than it shows";
#if !defined(__SANITIZE_ADDRESS__)
  // (The address sanitizer holds freed memory back, so only a plain build
  // can tell.)
  EXPECT_LT(ResidentBytes(), residentAtStart + 64 * 1024 * 1024);
#else
  (void)residentAtStart;
#endif
  RecordProperty("reports", static_cast<int>(reports.size()));
}

}  // namespace
