// The toolkit layer and the main window as laid out.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "Poll.h"
#include "QtWindowFixture.h"
#include "TitleCases.h"
#include "runtime/Failure.h"
#include "toolkit/logic/FailureText.h"
#include "toolkit/logic/FontSizing.h"
#include "toolkit/logic/RetainedDrawing.h"
#include "toolkit/logic/ScrollLayout.h"
#include "toolkit/logic/WindowPlacement.h"
#include "toolkit/qt/FailureMessageBox.h"
#include "toolkit/qt/QtBridge.h"

namespace {

using namespace toolkit;

TEST_F(WindowTest, WindowAsLaidOut) {
  EXPECT_EQ(form->Caption(), "Grafici");
  EXPECT_EQ(toolkit::WindowOf(*form)->windowTitle(), "Grafici");
  EXPECT_EQ(form->Color(), clOlive);
  EXPECT_EQ(form->Font(), (TFont{"MS Sans Serif", -11, clNavy, false}));
  // The outer frame; the client shrinks by whatever frame the platform adds.
  EXPECT_EQ(toolkit::WindowOf(*form)->frameGeometry(), QRect(6, 86, 835, 672));
  EXPECT_FALSE(toolkit::WindowOf(*form)->windowIcon().isNull());
  EXPECT_EQ(form->TextHeight(), 13);
  // The scroll range: Label8's right edge and Button2's bottom edge.
  EXPECT_EQ(form->ScrollRangeX(), 976);
  EXPECT_EQ(form->ScrollRangeY(), 601);
  auto* area = qobject_cast<QAbstractScrollArea*>(toolkit::WindowOf(*form));
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  EXPECT_TRUE(area->horizontalScrollBar()->hasTracking());
  EXPECT_EQ(form->ClientWidth(), area->width());
  EXPECT_EQ(form->ClientHeight(), area->height() - area->horizontalScrollBar()->height());
}

// ---- change events ----

// The command line's options: the texts typed into their boxes, the client
// size, one draw as "DISEGNA" makes it; a failure shows its box.
TEST_F(WindowTest, StartsAsTheCommandLineAsks) {
  form->Start({{{model::Box::Choice, "3"}, {model::Box::A, "-10"}, {model::Box::B, "10"}}, 600, 400, true});
  EXPECT_EQ(form->ClientWidth(), 600);
  EXPECT_EQ(form->ClientHeight(), 400);
  ASSERT_TRUE(testing_support::PollUntil([&] { return form->Model().Plot().Plotted(); })) << "drawn once the loop runs";
  EXPECT_EQ(form->Model().Plot().ClientWidth, 600);
  EXPECT_EQ(form->EditOf(model::Box::YMin).Text() + " " + form->EditOf(model::Box::XAtYMin).Text() + " " +
                form->EditOf(model::Box::YMax).Text() + " " + form->EditOf(model::Box::XAtYMax).Text(),
            "-0,22 -4,47 1,00 0,00");
  EXPECT_TRUE(reports.empty());

  form->Start({{{model::Box::A, "0"}}, 0, 0, true});
  ASSERT_TRUE(testing_support::PollUntil([&] { return !reports.empty(); }));
  EXPECT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
}

TEST_F(WindowTest, TypingFiresChangeForEachKeystroke) {
  int changes = 0;
  form->EditOf(model::Box::Choice).OnChange = [&] { ++changes; };
  QTest::keyClicks(toolkit::WidgetOf(form->EditOf(model::Box::Choice)), "12");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form->EditOf(model::Box::Choice).Text(), "12");
}

// A failure in a change handler run by typing is reported, not thrown
// into the event loop.
TEST_F(WindowTest, FailureInAnEventIsReported) {
  form->EditOf(model::Box::Choice).OnChange = [] { throw rt::ArithmeticFault(rt::FaultKind::Overflow); };
  QTest::keyClicks(toolkit::WidgetOf(form->EditOf(model::Box::Choice)), "7");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Floating point overflow.");
  EXPECT_EQ(captions[0], toolkit::Application->Title());
}

// ---- keyboard ----

TEST_F(WindowTest, FocusStartsOnEdit1AndTabFollowsTheTabOrder) {
  toolkit::WindowOf(*form)->activateWindow();
  QApplication::setActiveWindow(toolkit::WindowOf(*form));
  QApplication::processEvents();
  EXPECT_TRUE(form->EditOf(model::Box::A).Focused());
  // Edit3 and Edit4 are hidden: skipped.
  const std::vector<TWinControl*> order{
      &form->EditOf(model::Box::B),         &form->Button(model::Command::Draw), &form->Button(model::Command::Quit),
      &form->Button(model::Command::Clear), &form->EditOf(model::Box::Choice),   &form->EditOf(model::Box::XAtYMax),
      &form->EditOf(model::Box::XAtYMin),   &form->EditOf(model::Box::P),        &form->EditOf(model::Box::Q),
      &form->EditOf(model::Box::R),         &form->EditOf(model::Box::W),        &form->EditOf(model::Box::L),
      &form->EditOf(model::Box::M),         &form->EditOf(model::Box::A)};
  for (TWinControl* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->Focused()) << next->Name() << " expected, focus on "
                                 << QApplication::focusWidget()->metaObject()->className();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_TRUE(form->EditOf(model::Box::M).Focused());
}

TEST_F(WindowTest, EnterAndSpaceClickTheFocusedButtonOnly) {
  int clicks = 0;
  form->Button(model::Command::Clear).OnClick = [&] { ++clicks; };
  form->Button(model::Command::Draw).OnClick = [&] { clicks += 100; };
  form->Button(model::Command::Clear).SetFocus();
  QTest::keyClick(toolkit::WidgetOf(form->Button(model::Command::Clear)), Qt::Key_Return);
  EXPECT_TRUE(testing_support::PollUntil([&] { return clicks == 1; })) << "the click is animated";
  QTest::keyClick(toolkit::WidgetOf(form->Button(model::Command::Clear)), Qt::Key_Space);
  EXPECT_EQ(clicks, 2);
  // Enter in an edit box and Esc trigger no command. A click animated by
  // them would arrive before the one of a later Return on Button3.
  form->EditOf(model::Box::A).SetFocus();
  QTest::keyClick(toolkit::WidgetOf(form->EditOf(model::Box::A)), Qt::Key_Return);
  QTest::keyClick(toolkit::WidgetOf(form->EditOf(model::Box::A)), Qt::Key_Escape);
  form->Button(model::Command::Clear).SetFocus();
  QTest::keyClick(toolkit::WidgetOf(form->Button(model::Command::Clear)), Qt::Key_Return);
  EXPECT_TRUE(testing_support::PollUntil([&] { return clicks >= 3; }));
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(toolkit::WindowOf(*form)->isVisible());
}

// Qt's own texts speak Italian like the window, whatever the locale: the
// edit boxes' menu here, the file and print dialogs alike.
TEST_F(WindowTest, TheEditBoxesMenuSpeaksItalian) {
  UseLocale("C");
  const std::unique_ptr<QMenu> menu(
      static_cast<QLineEdit*>(toolkit::WidgetOf(form->EditOf(model::Box::A)))->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(),
            "Ann&ulla|&Rifai|&Taglia|&Copia|&Incolla|Elimina|Seleziona tutto");
}

// ---- application title ----

class ApplicationTitleOf : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleOf, TheProgramFileName) { EXPECT_EQ(ApplicationTitle(GetParam().path), GetParam().title); }

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitleOf, ::testing::ValuesIn(kTitleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- the application object ----

// Once the loop has ended and the forms are destroyed, the references the
// program keeps to them are cleared rather than left dangling.
TEST(Application, ForgetsTheFormsItDestroys) {
  TForm1* created = nullptr;
  toolkit::Application->CreateForm(created);
  ASSERT_NE(created, nullptr);
  toolkit::Application->Terminate();
  EXPECT_EQ(toolkit::Application->Run(), 0);
  EXPECT_EQ(created, nullptr);
}

// ---- the failure box ----

TEST(FailureBox, StopIconOkPlainTextAndCopy) {
  const QString text = QStringLiteral("'<b>x</b>' is not a valid floating point value.");
  FailureMessageBox box(QStringLiteral("grafici"), text);
  EXPECT_EQ(box.icon(), QMessageBox::Critical);
  EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box.windowTitle(), "grafici");
  EXPECT_EQ(box.textFormat(), Qt::PlainText) << "the user's text is data, never markup";
  EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(box.textInteractionFlags() & Qt::TextSelectableByMouse);
  box.show();
  QApplication::clipboard()->clear();
  QTest::keySequence(&box, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  box.close();
}

// Typed or pasted into a box, the text reaches the report whole.
TEST_F(WindowTest, TheMessageQuotesTheTextAsTyped) {
  const std::string text("12\0abc", 6);
  static_cast<QLineEdit*>(toolkit::WidgetOf(form->EditOf(model::Box::A)))->setText(QString::fromUtf8(text.data(), 6));
  ASSERT_EQ(form->EditOf(model::Box::A).Text(), text);
  form->Run(model::Command::Draw);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "'" + text + "' is not a valid floating point value.");
  EXPECT_EQ(quoted[0], text);
}

TEST(FailureBox, ShowsVisiblyAndCopiesTheMessageAsReported) {
  const QString copied = QString::fromUtf8("'12\0abc' is not a valid floating point value.", 45);
  FailureReport report;
  report.Text = copied.toStdString();
  report.QuotedBegin = 1;
  report.QuotedLength = 6;
  report.Caption = "grafici";
  FailureMessageBox box(report, nullptr);
  EXPECT_EQ(box.text(), QString::fromUtf8("'\u206812\u2400abc\u2069' is not a valid floating point value."));
  // A screen reader gets the text without the isolates.
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->accessibleName(), QString::fromUtf8("'12\u2400abc' is not a valid floating point value."));
  box.show();
  QApplication::clipboard()->clear();
  QTest::keySequence(&box, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), copied);
  box.close();
}

// ---- one failure box at a time ----

// An activation that arrives while a report is up runs nothing.
TEST_F(WindowTest, NoCommandRunsWhileAReportIsUp) {
  int changes = 0;
  form->EditOf(model::Box::A).OnChange = [&] { ++changes; };
  toolkit::SetFailureReporter([&](const FailureReport& report) {
    reports.push_back(report.Text);
    if (reports.size() > 1) return;
    form->Run(model::Command::Draw);  // would fail the same way
    form->EditOf(model::Box::A).SetFocus();
    QTest::keyClicks(toolkit::WidgetOf(form->EditOf(model::Box::A)), "7");  // its change event runs nothing either
  });
  SetText(form->EditOf(model::Box::Choice), "3.5");
  form->Run(model::Command::Draw);
  EXPECT_EQ(reports, std::vector<std::string>{"'3.5' is not a valid integer value."});
  EXPECT_EQ(changes, 0);
  SetText(form->EditOf(model::Box::Choice), "1");
  form->Run(model::Command::Draw);
  EXPECT_EQ(reports.size(), 1u) << "the next command runs normally";
}

// Whatever a handler throws is reported and the loop goes on; a reporter
// that throws ends the report all the same.
TEST_F(WindowTest, AnythingAHandlerThrowsIsReported) {
  toolkit::Dispatch([] { throw 42; });
  EXPECT_EQ(reports, std::vector<std::string>{"Unexpected failure."});
  toolkit::SetFailureReporter([](const FailureReport&) { throw std::runtime_error("no box"); });
  EXPECT_THROW(toolkit::ReportFailure("Floating point overflow"), std::runtime_error);
  bool ran = false;
  toolkit::Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran) << "handlers run again once the report has ended";
}

// Return on "DISEGNA" animates a click that lands a moment later; a click
// made in between fails the command and opens the box, and the animated
// click then arrives while the box is up. The user dismisses the box once
// that click has been handled: events decide, not a clock.
TEST_F(WindowTest, OneFailureBoxAtATimeAndTheFocusComesBack) {
  toolkit::SetFailureReporter(nullptr);  // the real box
  QApplication::setActiveWindow(toolkit::WindowOf(*form));
  SetText(form->EditOf(model::Box::A), "x");
  form->Button(model::Command::Draw).SetFocus();
  auto* button = static_cast<QPushButton*>(toolkit::WidgetOf(form->Button(model::Command::Draw)));
  const auto boxesUp = [] {
    std::vector<FailureMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<FailureMessageBox*>(widget); box && box->isVisible()) boxes.push_back(box);
    return boxes;
  };
  const auto dismiss = [](const std::vector<FailureMessageBox*>& boxes) {
    for (FailureMessageBox* box : boxes)
      QMetaObject::invokeMethod(
          box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
  };
  int clicks = 0, mostAtOnce = 0;
  // Connected after the form's handler: a click is counted once its command has ended.
  QObject::connect(button, &QPushButton::clicked, [&] {
    ++clicks;
    const auto boxes = boxesUp();
    mostAtOnce = std::max(mostAtOnce, static_cast<int>(boxes.size()));
    dismiss(boxes);
  });
  // Should a second box block the animated click's command, this ends the
  // wait instead of the test's time limit.
  bool stuck = false;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] {
    const auto boxes = boxesUp();
    stuck = !boxes.empty();
    mostAtOnce = std::max(mostAtOnce, static_cast<int>(boxes.size()));
    dismiss(boxes);
  });
  limit.start(std::chrono::seconds(20));
  QTest::keyClick(button, Qt::Key_Return);
  ASSERT_TRUE(button->isDown()) << "the click is animated";
  QTest::mouseClick(button, Qt::LeftButton);  // returns once no box is left
  EXPECT_FALSE(stuck);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(mostAtOnce, 1);
  EXPECT_TRUE(testing_support::PollUntil([&] { return form->Button(model::Command::Draw).Focused(); }))
      << "the focus returns to the control that had it";
}

TEST_F(WindowTest, ExitQueuesAQuit) {
  bool quit = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  form->Run(model::Command::Quit);
  EXPECT_FALSE(quit) << "queued, not immediate";
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(quit);
}

TEST_F(WindowTest, ReportsAppendAFullStopAlways) {
  toolkit::Dispatch([] { throw rt::ConvertError("ends with a stop."); });
  toolkit::Dispatch([] { throw std::bad_alloc(); });
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "ends with a stop..");
  EXPECT_EQ(reports[1], std::string(std::bad_alloc().what()) + ".");
}

}  // namespace
