// The commands end to end on the main window: the table of scenarios
// through its controls and buttons, and pixel checks of the retained plot.
// On both window sides.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>

#include "CommandTable.h"
#include "WindowFixture.h"
#include "toolkit/FileDialog.h"

namespace {

using namespace command_table;

class Commands : public WindowTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  std::string Texts() const {
    std::string joined;
    for (Box box : model::kBoxes) {
      if (box != Box::A) joined += '|';
      joined += form->EditOf(box).Text();
    }
    return joined;
  }
  std::string Visibility() const {
    std::string flags;
    for (Box box : model::kBoxes) flags += form->EditOf(box).Visible() ? 'V' : 'h';
    return flags;
  }
};

TEST_P(Commands, LeaveTheBoxesAndMessagesAsExpected) {
  const Scenario& s = GetParam();
  UseLocale(s.locale);
  for (const Step& step : s.steps) {
    switch (step.kind) {
      case Step::Set: SetText(form->EditOf(step.box), step.text); break;
      case Step::Draw: form->Run(model::Command::Draw); break;
      case Step::Clear: form->Run(model::Command::Clear); break;
    }
  }
  EXPECT_EQ(Texts(), s.texts);
  EXPECT_EQ(Visibility(), s.visible);
  EXPECT_EQ(reports, s.messages);
  for (const std::string& caption : captions) EXPECT_EQ(caption, toolkit::Application->Title());
}

INSTANTIATE_TEST_SUITE_P(Table, Commands, ::testing::ValuesIn(Scenarios()), ScenarioName);

// ---- the retained plot, pixel by pixel ----

class RetainedPlot : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseReferenceClientArea();
  }

  toolkit::TColor At(int x, int y) const { return Shown(x, y); }
};

TEST_F(RetainedPlot, DrawPaintsFrameAxesAndCurve) {
  form->Run(model::Command::Draw);
  const toolkit::probe::Image shot = toolkit::probe::ClientImage(*form);
  EXPECT_EQ(shot.At(158, 300), toolkit::clPurple);  // frame, left edge
  EXPECT_EQ(shot.At(823, 300), toolkit::clPurple);  // right edge, far edge excluded
  EXPECT_EQ(shot.At(400, 128), toolkit::clPurple);  // top
  EXPECT_EQ(shot.At(400, 636), toolkit::clPurple);  // bottom
  EXPECT_EQ(shot.At(825, 300), toolkit::clOlive);
  EXPECT_EQ(shot.At(700, 500), toolkit::clWhite);
  EXPECT_EQ(shot.At(251, 400), toolkit::clRed);    // vertical axis
  EXPECT_EQ(shot.At(400, 192), toolkit::clRed);    // horizontal axis
  EXPECT_EQ(shot.At(160, 635), toolkit::clBlack);  // the curve's first point
  EXPECT_EQ(shot.At(162, 618), toolkit::clBlack);
  EXPECT_EQ(shot.At(822, 192), toolkit::clBlack);  // its last point, over the axis
}

TEST_F(RetainedPlot, SurvivesRepaintScrollingAndResizing) {
  form->Run(model::Command::Draw);
  toolkit::probe::Expose(*form);
  EXPECT_EQ(At(251, 400), toolkit::clRed);
  EXPECT_EQ(At(160, 635), toolkit::clBlack);
  EXPECT_EQ(At(822, 192), toolkit::clBlack);
  toolkit::probe::ScrollTo(*form, 50, 0);
  EXPECT_EQ(At(201, 400), toolkit::clRed) << "the plot scrolls with the content";
  EXPECT_EQ(At(108, 300), toolkit::clPurple);
  toolkit::probe::ScrollTo(*form, 0, 0);
  toolkit::probe::ResizeWindow(*form, 1000, 800);
  EXPECT_EQ(At(251, 400), toolkit::clRed);
  EXPECT_EQ(At(158, 300), toolkit::clPurple);
}

TEST_F(RetainedPlot, DrawAfterScrollingUsesClientCoordinates) {
  toolkit::probe::ScrollTo(*form, 60, 0);
  form->Run(model::Command::Draw);
  EXPECT_EQ(At(251, 400), toolkit::clRed);
  toolkit::probe::ScrollTo(*form, 0, 0);
  EXPECT_EQ(At(311, 400), toolkit::clRed);
}

TEST_F(RetainedPlot, WhatWasDrawnBeforeAFaultStaysUntilCleared) {
  SetText(form->EditOf(model::Box::A), "1");
  SetText(form->EditOf(model::Box::B), "1");
  SetText(form->EditOf(model::Box::Choice), "4");
  form->Run(model::Command::Draw);
  ASSERT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(At(158, 300), toolkit::clPurple);
  EXPECT_EQ(At(700, 500), toolkit::clWhite);
  form->Run(model::Command::Clear);
  EXPECT_EQ(At(158, 300), toolkit::clOlive);
  EXPECT_EQ(At(700, 500), toolkit::clOlive);
}

TEST_F(RetainedPlot, LabelsLieBelowThePlotAndBoxesAbove) {
  EXPECT_EQ(At(748, 40), toolkit::clSilver) << "Label2's background";
  EXPECT_EQ(At(10, 10), toolkit::clOlive);
  // A hidden result box shows what lies beneath it.
  EXPECT_EQ(At(30, 390), toolkit::clOlive);
}

// Drawing at a very wide, then a very tall size, then back: what is kept of
// the plot follows what is on screen, not the largest size ever seen.
TEST_F(RetainedPlot, MemoryFollowsTheWindowNotItsSizeHistory) {
  EXPECT_EQ(form->RetainedPainting().Size(), 0u) << "nothing is kept before the first draw";
  form->Run(model::Command::Draw);
  const std::size_t oneDraw = form->RetainedPainting().Size();
  const std::size_t before = ResidentBytes();
  for (const auto& [width, height] : {std::pair{20000, 300}, std::pair{300, 20000}, std::pair{835, 672}}) {
    toolkit::probe::ResizeWindow(*form, width, height);
    form->Run(model::Command::Draw);
    toolkit::probe::Expose(*form);
  }
  EXPECT_LE(form->RetainedPainting().Size(), 3 * oneDraw);
#if !defined(__SANITIZE_ADDRESS__)
  // (AddressSanitizer keeps what is freed, the large sizes' backing stores
  // among it, in its quarantine: there the resident set is its, not the
  // program's)
  EXPECT_LT(ResidentBytes(), before + 64 * 1024 * 1024);
#else
  (void)before;
#endif
  EXPECT_EQ(At(158, 300), toolkit::clPurple) << "the last draw is shown";
}

// A box keeps at most 32767 characters, as edit boxes do; a pasted
// megabyte ends in the message for overlong messages, not in a crash.
TEST_F(WindowTest, HugeAndOddTextsGetTheirMessage) {
  SetText(form->EditOf(model::Box::A), std::string(1 << 20, '7'));
  EXPECT_EQ(form->EditOf(model::Box::A).Text().size(), 32767u);
  form->Run(model::Command::Draw);
  SetText(form->EditOf(model::Box::A), "\x01\xc3\xa8\t");
  form->Run(model::Command::Draw);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "Format result longer than 4096 characters.");
  EXPECT_EQ(reports[1], "'\x01\xc3\xa8\t' is not a valid floating point value.");
}

// The separator is read again at each change of the system's locale, by
// the same window: b's default and the results follow it both ways.
TEST_F(WindowTest, DrawsFollowTheLocaleOfTheMoment) {
  UseLocale("C");
  form->Run(model::Command::Draw);
  EXPECT_EQ(form->EditOf(model::Box::B).Text() + " " + form->EditOf(model::Box::YMin).Text(), "6.28 -2.29");
  form->Run(model::Command::Clear);
  UseLocale("it_IT.UTF-8");
  form->Run(model::Command::Draw);
  EXPECT_EQ(form->EditOf(model::Box::B).Text() + " " + form->EditOf(model::Box::YMin).Text(), "6,28 -2,29");
  EXPECT_TRUE(reports.empty());
}

// "Salva valori…" writes the table in the locale's notation, for its
// spreadsheets: ';' between the fields where the decimal separator is a
// comma, ',' where it is a point.
TEST_F(WindowTest, TheSavedValuesAreTheLocalesTable) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("grafici-values-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  for (const auto& [locale, header, first] : {std::tuple{"it_IT.UTF-8", "x;y", "-9,99999999999999999946e-01;"},
                                              std::tuple{"C", "x,y", "-9.99999999999999999946e-01,"}}) {
    form->Run(model::Command::Clear);  // b's default anew, in the locale's notation
    UseLocale(locale);
    form->Run(model::Command::Draw);
    const std::filesystem::path path = folder / (std::string(locale).substr(0, 1) + ".csv");
    toolkit::SetSaveFileChooser([&](const toolkit::SaveRequest&) { return toolkit::FileChoice{path.string(), 0}; });
    form->Run(model::Command::SaveValues);
    std::ifstream in(path, std::ios::binary);
    std::string line1, line2;
    std::getline(in, line1);
    std::getline(in, line2);
    EXPECT_EQ(line1, header) << locale;
    EXPECT_TRUE(line2.starts_with(first)) << locale << ": " << line2;
  }
  toolkit::SetSaveFileChooser(nullptr);
  EXPECT_EQ(reports, std::vector<std::string>{});
  std::filesystem::remove_all(folder);
}

}  // namespace
