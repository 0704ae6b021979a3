// The commands end to end on the main window: the table of scenarios
// through its controls and buttons, and pixel checks of the retained plot.
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "CommandTable.h"
#include "WindowFixture.h"

namespace {

using namespace command_table;

class Commands : public WindowTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  std::string Texts() const {
    std::string joined;
    for (int i = 1; i <= 13; ++i) {
      if (i > 1) joined += '|';
      joined += Box(i)->Text();
    }
    return joined;
  }
  std::string Visibility() const {
    std::string flags;
    for (int i = 1; i <= 13; ++i) flags += Box(i)->Visible() ? 'V' : 'h';
    return flags;
  }
  toolkit::TEdit* Box(int i) const {
    return static_cast<toolkit::TEdit*>(form->FindComponent("Edit" + std::to_string(i)));
  }
};

TEST_P(Commands, LeaveTheBoxesAndMessagesAsExpected) {
  const Scenario& s = GetParam();
  UseLocale(s.locale);
  for (const Step& step : s.steps) {
    switch (step.kind) {
      case Step::Set: static_cast<toolkit::TEdit*>(form->FindComponent(step.box))->SetText(step.text); break;
      case Step::Draw: form->Button1->Click(); break;
      case Step::Clear: form->Button3->Click(); break;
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

  // The window's client area as the screen would show it.
  QColor At(int x, int y) const { return toolkit::WindowOf(*form)->grab().toImage().pixelColor(x, y); }

  static QColor Q(toolkit::TColor c) { return QColor(c.r, c.g, c.b); }
};

TEST_F(RetainedPlot, DrawPaintsFrameAxesAndCurve) {
  form->Button1->Click();
  const QImage shot = toolkit::WindowOf(*form)->grab().toImage();
  EXPECT_EQ(shot.pixelColor(158, 300), Q(toolkit::clPurple));  // frame, left edge
  EXPECT_EQ(shot.pixelColor(823, 300), Q(toolkit::clPurple));  // right edge, far edge excluded
  EXPECT_EQ(shot.pixelColor(400, 128), Q(toolkit::clPurple));  // top
  EXPECT_EQ(shot.pixelColor(400, 636), Q(toolkit::clPurple));  // bottom
  EXPECT_EQ(shot.pixelColor(825, 300), Q(toolkit::clOlive));
  EXPECT_EQ(shot.pixelColor(700, 500), Q(toolkit::clWhite));
  EXPECT_EQ(shot.pixelColor(251, 400), Q(toolkit::clRed));    // vertical axis
  EXPECT_EQ(shot.pixelColor(400, 192), Q(toolkit::clRed));    // horizontal axis
  EXPECT_EQ(shot.pixelColor(160, 635), Q(toolkit::clBlack));  // the curve's first point
  EXPECT_EQ(shot.pixelColor(162, 618), Q(toolkit::clBlack));
  EXPECT_EQ(shot.pixelColor(822, 192), Q(toolkit::clBlack));  // its last point, over the axis
}

TEST_F(RetainedPlot, SurvivesRepaintScrollingAndResizing) {
  form->Button1->Click();
  toolkit::ClientOf(*form)->repaint();
  EXPECT_EQ(At(251, 400), Q(toolkit::clRed));
  EXPECT_EQ(At(160, 635), Q(toolkit::clBlack));
  EXPECT_EQ(At(822, 192), Q(toolkit::clBlack));
  toolkit::ScrollTo(*form, 50, 0);
  QApplication::processEvents();
  EXPECT_EQ(At(201, 400), Q(toolkit::clRed)) << "the plot scrolls with the content";
  EXPECT_EQ(At(108, 300), Q(toolkit::clPurple));
  toolkit::ScrollTo(*form, 0, 0);
  toolkit::WindowOf(*form)->resize(1000, 800);
  QApplication::processEvents();
  EXPECT_EQ(At(251, 400), Q(toolkit::clRed));
  EXPECT_EQ(At(158, 300), Q(toolkit::clPurple));
}

TEST_F(RetainedPlot, DrawAfterScrollingUsesClientCoordinates) {
  toolkit::ScrollTo(*form, 60, 0);
  QApplication::processEvents();
  form->Button1->Click();
  EXPECT_EQ(At(251, 400), Q(toolkit::clRed));
  toolkit::ScrollTo(*form, 0, 0);
  QApplication::processEvents();
  EXPECT_EQ(At(311, 400), Q(toolkit::clRed));
}

TEST_F(RetainedPlot, WhatWasDrawnBeforeAFaultStaysUntilCleared) {
  form->Edit1->SetText("1");
  form->Edit2->SetText("1");
  form->Edit5->SetText("4");
  form->Button1->Click();
  ASSERT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(At(158, 300), Q(toolkit::clPurple));
  EXPECT_EQ(At(700, 500), Q(toolkit::clWhite));
  form->Button3->Click();
  EXPECT_EQ(At(158, 300), Q(toolkit::clOlive));
  EXPECT_EQ(At(700, 500), Q(toolkit::clOlive));
}

TEST_F(RetainedPlot, LabelsLieBelowThePlotAndBoxesAbove) {
  EXPECT_EQ(At(748, 40), Q(toolkit::clSilver)) << "Label2's background";
  EXPECT_EQ(At(10, 10), Q(toolkit::clOlive));
  // A hidden result box shows what lies beneath it.
  EXPECT_EQ(At(30, 390), Q(toolkit::clOlive));
}

// Drawing at a very wide, then a very tall size, then back: what is kept of
// the plot follows what is on screen, not the largest size ever seen.
TEST_F(RetainedPlot, MemoryFollowsTheWindowNotItsSizeHistory) {
  EXPECT_EQ(toolkit::RetainedPrimitiveCount(*form), 0u) << "nothing is kept before the first draw";
  form->Button1->Click();
  const std::size_t oneDraw = toolkit::RetainedPrimitiveCount(*form);
  const std::size_t before = ResidentBytes();
  for (const QSize size : {QSize(20000, 300), QSize(300, 20000), QSize(835, 672)}) {
    toolkit::WindowOf(*form)->resize(size);
    QApplication::processEvents();
    form->Button1->Click();
    toolkit::ClientOf(*form)->repaint();
  }
  EXPECT_LE(toolkit::RetainedPrimitiveCount(*form), 3 * oneDraw);
  EXPECT_LT(ResidentBytes(), before + 64 * 1024 * 1024);
  EXPECT_EQ(At(158, 300), Q(toolkit::clPurple)) << "the last draw is shown";
}

// A box keeps at most 32767 characters, as edit boxes do; a pasted
// megabyte ends in the message for overlong messages, not in a crash.
TEST_F(WindowTest, HugeAndOddTextsGetTheirMessage) {
  form->Edit1->SetText(std::string(1 << 20, '7'));
  EXPECT_EQ(form->Edit1->Text().size(), 32767u);
  form->Button1->Click();
  form->Edit1->SetText("\x01\xc3\xa8\t");
  form->Button1->Click();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "Format result longer than 4096 characters.");
  EXPECT_EQ(reports[1], "'\x01\xc3\xa8\t' is not a valid floating point value.");
}

TEST_F(WindowTest, LocaleChangeIsReadAgain) {
  UseLocale("C");
  EXPECT_EQ(toolkit::Application->DecimalSeparator(), ".");
  UseLocale("it_IT.UTF-8");
  EXPECT_EQ(toolkit::Application->DecimalSeparator(), ",");
}

TEST_F(WindowTest, ExitQueuesAQuit) {
  bool quit = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  form->Button2->Click();
  EXPECT_FALSE(quit) << "queued, not immediate";
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(quit);
}

}  // namespace
