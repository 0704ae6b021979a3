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
#include "TitleCases.h"
#include "WindowFixture.h"
#include "runtime/Failure.h"
#include "toolkit/logic/FailureText.h"
#include "toolkit/logic/RetainedDrawing.h"
#include "toolkit/logic/Scaling.h"
#include "toolkit/logic/ScrollLayout.h"
#include "toolkit/logic/WindowPlacement.h"
#include "toolkit/qt/FailureMessageBox.h"
#include "toolkit/qt/QtBridge.h"

namespace {

using namespace toolkit;

// ---- the 34 controls ----

enum class Kind { Label, Edit, Button };

struct ControlRow {
  const char* name;
  Kind kind;
  TBounds bounds;
  const char* caption;
  TColor background;  // labels and edit boxes
  TColor fontColor;
  int fontHeight;
  bool bold;
  int tab;  // -1 for labels
  bool visible;
  TCursor cursor;
  friend void PrintTo(const ControlRow& row, std::ostream* os) { *os << row.name; }
};

constexpr TColor kFace{};  // the platform's button face: not checked
const char* const kLegend =
    "1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W];  2: (px^2+qx+r)/(Wx^2+Lx+M); 3: Sen(x)/x; 4: Cos^3(x)+Sen^3(x).";

// clang-format off
const ControlRow kControls[] = {
    {"Label1", Kind::Label, {536, 8, 121, 24}, "Kelvandrupino", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label2", Kind::Label, {360, 32, 392, 24}, "GRAFICO di  FUNZIONI nel dominio  [a,b]", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label3", Kind::Label, {16, 184, 24, 24}, "a=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label4", Kind::Label, {16, 216, 25, 24}, "b=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label5", Kind::Label, {24, 352, 60, 24}, "Ymin=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label6", Kind::Label, {24, 480, 65, 24}, "Ymax=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label7", Kind::Label, {32, 105, 35, 24}, "1..4", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label8", Kind::Label, {16, 56, 960, 24}, kLegend, clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label9", Kind::Label, {8, 80, 59, 24}, "Scegli", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label10", Kind::Label, {16, 424, 65, 24}, "per X=", clSilver, clBlue, -19, true, -1, true, TCursor::crDefault},
    {"Label11", Kind::Label, {16, 296, 65, 24}, "per X=", clSilver, clBlue, -19, true, -1, true, TCursor::crDefault},
    {"Label12", Kind::Label, {80, 96, 25, 24}, "p=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label13", Kind::Label, {288, 96, 25, 24}, "q=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label14", Kind::Label, {512, 96, 25, 24}, "r=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label15", Kind::Label, {624, 96, 28, 24}, "w=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label16", Kind::Label, {576, 88, 12, 13}, "L?", clOlive, clNavy, -11, false, -1, true, TCursor::crDefault},
    {"Label17", Kind::Label, {192, 96, 24, 24}, "L=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label18", Kind::Label, {392, 96, 33, 24}, "M=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Edit1", Kind::Edit, {40, 176, 81, 32}, "", clSilver, clRed, -19, true, 0, true, TCursor::crDefault},
    {"Edit2", Kind::Edit, {40, 208, 81, 32}, "", clSilver, clRed, -19, true, 1, true, TCursor::crDefault},
    {"Button1", Kind::Button, {24, 248, 97, 33}, "DISEGNA", kFace, clRed, -19, true, 2, true, TCursor::crHelp},
    {"Button2", Kind::Button, {24, 576, 57, 25}, "Esci", kFace, clMaroon, -19, true, 3, true, TCursor::crHSplit},
    {"Edit3", Kind::Edit, {16, 376, 81, 32}, "", clSilver, clRed, -19, true, 4, false, TCursor::crDefault},
    {"Edit4", Kind::Edit, {16, 504, 81, 32}, "", clSilver, clRed, -19, true, 5, false, TCursor::crDefault},
    {"Button3", Kind::Button, {16, 544, 73, 25}, "Svuota", kFace, clMaroon, -19, true, 6, true, TCursor::crDrag},
    {"Edit5", Kind::Edit, {32, 128, 33, 32}, "", clSilver, clRed, -19, false, 7, true, TCursor::crDefault},
    {"Edit6", Kind::Edit, {16, 448, 81, 32}, "", clSilver, clBlue, -19, true, 8, true, TCursor::crDefault},
    {"Edit7", Kind::Edit, {16, 320, 81, 32}, "", clSilver, clBlue, -19, true, 9, true, TCursor::crDefault},
    {"Edit8", Kind::Edit, {104, 88, 81, 32}, "", clBlue, clYellow, -19, true, 10, true, TCursor::crDefault},
    {"Edit9", Kind::Edit, {312, 88, 73, 32}, "", clBlue, clYellow, -19, true, 11, true, TCursor::crDefault},
    {"Edit10", Kind::Edit, {536, 88, 81, 32}, "", clBlue, clYellow, -19, false, 12, true, TCursor::crDefault},
    {"Edit11", Kind::Edit, {648, 88, 65, 32}, "", clBlue, clYellow, -19, true, 13, true, TCursor::crDefault},
    {"Edit12", Kind::Edit, {216, 88, 65, 32}, "", clBlue, clYellow, -19, true, 14, true, TCursor::crDefault},
    {"Edit13", Kind::Edit, {424, 88, 73, 32}, "", clBlue, clYellow, -19, true, 15, true, TCursor::crDefault},
};
// clang-format on

// Captions wider than their label in the fallback font ("Kelvandrupino"
// in Label1) are condensed to fit, not cut at the label's edge.
QFont LabelFont(const ControlRow& row) {
  return FittedFont(ToQFont(TFont{"MS Sans Serif", row.fontHeight, row.fontColor, row.bold}, 13),
                    QString::fromUtf8(row.caption), row.bounds.Width);
}

// A label as laid out: its caption in its font and colour, on its
// background, from its top left.
QImage PaintedLabel(const ControlRow& row) {
  QImage expected(row.bounds.Width, row.bounds.Height, QImage::Format_RGB32);
  expected.fill(QColor(row.background.r, row.background.g, row.background.b));
  QPainter painter(&expected);
  painter.setFont(LabelFont(row));
  painter.setPen(QColor(row.fontColor.r, row.fontColor.g, row.fontColor.b));
  painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(row.caption));
  return expected;
}

class Controls : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // The pixels of a label that the window shows other than laid out:
  // those up to the client area's edge that no windowed control covers.
  int MismatchedLabelPixels(const ControlRow& row) const {
    const QRect label(row.bounds.Left, row.bounds.Top, row.bounds.Width, row.bounds.Height);
    const QImage shown = toolkit::WindowOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = PaintedLabel(row);
    QRegion uncovered = QRegion(label & QRect(0, 0, form->ClientWidth(), form->ClientHeight()));
    for (const auto& component : form->Components())
      if (component->Windowed() && component->Visible())
        uncovered -= toolkit::WidgetOf(static_cast<const TWinControl&>(*component))->geometry();
    int mismatched = 0;
    for (const QRect& part : uncovered)
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
          mismatched += shown.pixel(x, y) != expected.pixel(x - label.left(), y - label.top());
    return mismatched;
  }
};

TEST_P(Controls, AreCreatedAsLaidOut) {
  const int index = GetParam();
  const ControlRow& row = kControls[index];
  ASSERT_EQ(form->Components().size(), std::size(kControls));
  const TControl& control = *form->Components()[index];  // creation order
  EXPECT_EQ(control.Name(), row.name);
  if (row.kind == Kind::Label) {
    // What the window paints: the caption on the label's background,
    // where no windowed control covers it, within the client area (Label8
    // runs past it).
    EXPECT_EQ(MismatchedLabelPixels(row), 0);
    return;
  }
  const auto& windowed = static_cast<const TWinControl&>(control);
  EXPECT_EQ(windowed.TabOrder(), row.tab);
  // What Qt was told: geometry, pixel font, colours, pointer, visibility.
  const QWidget* widget = toolkit::WidgetOf(windowed);
  EXPECT_EQ(widget->isVisible(), row.visible);
  EXPECT_EQ(widget->geometry(), QRect(row.bounds.Left, row.bounds.Top, row.bounds.Width, row.bounds.Height));
  EXPECT_EQ(widget->font().pixelSize(), -row.fontHeight);
  EXPECT_EQ(widget->font().bold(), row.bold);
  if (row.kind == Kind::Edit) {
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(row.background.r, row.background.g, row.background.b));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(row.fontColor.r, row.fontColor.g, row.fontColor.b));
  } else {
    const auto* button = qobject_cast<const QPushButton*>(widget);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), row.caption);
    EXPECT_EQ(static_cast<const TButton&>(control).Cursor(), row.cursor);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(row.fontColor.r, row.fontColor.g, row.fontColor.b));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Controls, ::testing::Range(0, static_cast<int>(std::size(kControls))),
                         [](const auto& row) { return std::string(kControls[row.param].name); });

class Labels : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(Labels, FitTheirWholeCaption) {
  const ControlRow& row = kControls[GetParam()];
  EXPECT_LE(QFontMetrics(LabelFont(row)).horizontalAdvance(QString::fromUtf8(row.caption)), row.bounds.Width);
}

INSTANTIATE_TEST_SUITE_P(Table, Labels, ::testing::Range(0, 18),
                         [](const auto& row) { return std::string(kControls[row.param].name); });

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
  EXPECT_EQ(form->Box(model::Box::YMin).Text() + " " + form->Box(model::Box::XAtYMin).Text() + " " +
                form->Box(model::Box::YMax).Text() + " " + form->Box(model::Box::XAtYMax).Text(),
            "-0,22 -4,47 1,00 0,00");
  EXPECT_TRUE(reports.empty());

  form->Start({{{model::Box::A, "0"}}, 0, 0, true});
  ASSERT_TRUE(testing_support::PollUntil([&] { return !reports.empty(); }));
  EXPECT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
}

TEST_F(WindowTest, TypingFiresChangeForEachKeystroke) {
  int changes = 0;
  form->Box(model::Box::Choice).OnChange = [&] { ++changes; };
  QTest::keyClicks(toolkit::WidgetOf(form->Box(model::Box::Choice)), "12");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form->Box(model::Box::Choice).Text(), "12");
}

// A failure in a change handler run by typing is reported, not thrown
// into the event loop.
TEST_F(WindowTest, FailureInAnEventIsReported) {
  form->Box(model::Box::Choice).OnChange = [] { throw rt::ArithmeticFault(rt::FaultKind::Overflow); };
  QTest::keyClicks(toolkit::WidgetOf(form->Box(model::Box::Choice)), "7");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Floating point overflow.");
  EXPECT_EQ(captions[0], toolkit::Application->Title());
}

// ---- keyboard ----

TEST_F(WindowTest, FocusStartsOnEdit1AndTabFollowsTheTabOrder) {
  toolkit::WindowOf(*form)->activateWindow();
  QApplication::setActiveWindow(toolkit::WindowOf(*form));
  QApplication::processEvents();
  EXPECT_TRUE(form->Box(model::Box::A).Focused());
  // Edit3 and Edit4 are hidden: skipped.
  const std::vector<TWinControl*> order{&form->Box(model::Box::B),           &form->Button(model::Command::Draw),
                                        &form->Button(model::Command::Quit), &form->Button(model::Command::Clear),
                                        &form->Box(model::Box::Choice),      &form->Box(model::Box::XAtYMax),
                                        &form->Box(model::Box::XAtYMin),     &form->Box(model::Box::P),
                                        &form->Box(model::Box::Q),           &form->Box(model::Box::R),
                                        &form->Box(model::Box::W),           &form->Box(model::Box::L),
                                        &form->Box(model::Box::M),           &form->Box(model::Box::A)};
  for (TWinControl* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->Focused()) << next->Name() << " expected, focus on "
                                 << QApplication::focusWidget()->metaObject()->className();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_TRUE(form->Box(model::Box::M).Focused());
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
  form->Box(model::Box::A).SetFocus();
  QTest::keyClick(toolkit::WidgetOf(form->Box(model::Box::A)), Qt::Key_Return);
  QTest::keyClick(toolkit::WidgetOf(form->Box(model::Box::A)), Qt::Key_Escape);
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
      static_cast<QLineEdit*>(toolkit::WidgetOf(form->Box(model::Box::A)))->createStandardContextMenu());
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
  static_cast<QLineEdit*>(toolkit::WidgetOf(form->Box(model::Box::A)))->setText(QString::fromUtf8(text.data(), 6));
  ASSERT_EQ(form->Box(model::Box::A).Text(), text);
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
  form->Box(model::Box::A).OnChange = [&] { ++changes; };
  toolkit::SetFailureReporter([&](const FailureReport& report) {
    reports.push_back(report.Text);
    if (reports.size() > 1) return;
    form->Run(model::Command::Draw);  // would fail the same way
    form->Box(model::Box::A).SetFocus();
    QTest::keyClicks(toolkit::WidgetOf(form->Box(model::Box::A)), "7");  // its change event runs nothing either
  });
  SetText(form->Box(model::Box::Choice), "3.5");
  form->Run(model::Command::Draw);
  EXPECT_EQ(reports, std::vector<std::string>{"'3.5' is not a valid integer value."});
  EXPECT_EQ(changes, 0);
  SetText(form->Box(model::Box::Choice), "1");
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
  SetText(form->Box(model::Box::A), "x");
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

TEST_F(WindowTest, ReportsAppendAFullStopAlways) {
  toolkit::Dispatch([] { throw rt::ConvertError("ends with a stop."); });
  toolkit::Dispatch([] { throw std::bad_alloc(); });
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "ends with a stop..");
  EXPECT_EQ(reports[1], std::string(std::bad_alloc().what()) + ".");
}

}  // namespace
