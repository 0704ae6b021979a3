// Choosing the interval on the window's plot: a drag across the plot box,
// the wheel, the keys and the menu, and going back. On both window sides.
#include "Bits.h"
#include "WindowFixture.h"
#include "model/reading/Zoom.h"

namespace {

class Zoom : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseReferenceClientArea();  // plot box columns 160 to 822
  }

 public:
  // The pointer on the client area, as the window system reports it.
  void Press(int x) { toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Press, x, 300); }
  void DragTo(int x) { toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Move, x, 300); }
  void Release(int x, int y = 300) { toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Release, x, y); }
  void Wheel(int x, int delta) { toolkit::probe::Wheel(*form, x, 300, delta); }
  void Key(toolkit::probe::Key key, unsigned modifiers = 0) { toolkit::probe::PressKey(*form, key, modifiers); }

 protected:
  std::string Interval() const { return form->EditOf(model::Box::A).Text() + " " + form->EditOf(model::Box::B).Text(); }
};

constexpr toolkit::TColor kWhite = toolkit::clWhite;

// The band shows the span over the plot, which stays visible under it, and
// leaves no trace; the release draws as "DISEGNA" with the span's ends.
TEST_F(Zoom, ADragAcrossThePlotChoosesTheInterval) {
  form->Run(model::Command::Draw);
  ASSERT_EQ(Shown(350, 300), kWhite);
  Press(500);
  DragTo(400);
  const toolkit::TColor banded = Shown(450, 300);
  EXPECT_NE(banded, kWhite) << "the band is shown";
  EXPECT_GT(banded.b, banded.r) << "a blue wash";
  EXPECT_GT(banded.r, 128) << "through which the white shows";
  EXPECT_EQ(Shown(350, 300), kWhite) << "only over the span";
  DragTo(300);
  Release(300);
  EXPECT_EQ(Interval(), "0,54 2,74");
  EXPECT_EQ(form->Model().Plot().A.value(), 0.54L);
  EXPECT_EQ(form->Model().Plot().B.value(), 2.74L);
  EXPECT_EQ(form->EditOf(model::Box::YMin).Text(), form->Model().Text(model::Box::YMin));
  EXPECT_TRUE(form->Band().Empty());
  EXPECT_TRUE(reports.empty());
}

struct Gesture {
  const char* name;
  void (*act)(Zoom& test);
  friend void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }
};

class GesturesThatChangeNothing : public Zoom, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GesturesThatChangeNothing, LeaveTheIntervalAndThePlot) {
  form->Run(model::Command::Draw);
  const toolkit::probe::Image before = toolkit::probe::ClientImage(*form);
  GetParam().act(*this);
  EXPECT_EQ(Interval(), "-1 6,28");
  EXPECT_EQ(form->Model().Plot().B.value(), 6.28L);
  EXPECT_TRUE(form->Band().Empty());
  EXPECT_TRUE(toolkit::probe::ClientImage(*form) == before) << "no trace of a band";
  EXPECT_FALSE(form->Enabled(model::Command::ZoomBack));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GesturesThatChangeNothing, ::testing::Values(
    Gesture{"click", [](Zoom& z) { z.Press(400); z.Release(400); }},
    Gesture{"two_columns", [](Zoom& z) { z.Press(400); z.DragTo(402); z.Release(402); }},
    Gesture{"escape", [](Zoom& z) {
      z.Press(300);
      z.DragTo(500);
      z.Key(toolkit::probe::Key::Escape);
      z.Release(500);
    }},
    Gesture{"released_outside_the_window", [](Zoom& z) {
      z.Press(300);
      z.DragTo(900);
      z.Release(300, 2000);
    }},
    Gesture{"pressed_beside_the_plot", [](Zoom& z) { z.Press(100); z.DragTo(500); z.Release(500); }}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A drag past the plot box is held at its edge; right to left as left to right.
TEST_F(Zoom, ADragPastThePlotBoxIsHeldAtItsEdge) {
  form->Run(model::Command::Draw);
  Press(500);
  DragTo(2);
  Release(2);
  EXPECT_EQ(Interval(), "-1 2,74");
}

TEST_F(Zoom, TheWheelZoomsAroundTheAbscissaUnderThePointer) {
  form->Run(model::Command::Draw);
  const model::PlotRecord before = form->Model().Plot();
  Wheel(491, 120);
  const std::optional<model::IntervalTexts> expected =
      model::ZoomedTexts(before, *model::AbscissaAt(before, 491), 0.8L, ",");
  ASSERT_TRUE(expected);
  EXPECT_EQ(Interval(), expected->A + " " + expected->B);
  Wheel(491, -120);
  EXPECT_NE(Interval(), expected->A + " " + expected->B) << "a notch back widens";
  Wheel(100, 120);  // beside the plot: the window's own
  EXPECT_TRUE(reports.empty());
}

TEST_F(Zoom, KeysZoomAroundTheMiddleAndGoBack) {
  form->Run(model::Command::Draw);
  toolkit::probe::Activate(*form);
  form->EditOf(model::Box::P).SetFocus();
  Key(toolkit::probe::Key::Plus, toolkit::probe::kCtrl);
  EXPECT_EQ(Interval(), "-0,27 5,55") << "0.8 of the span around 2.64";
  Key(toolkit::probe::Key::Minus, toolkit::probe::kCtrl);
  EXPECT_EQ(Interval(), "-1 6,28");
  Key(toolkit::probe::Key::Left, toolkit::probe::kAlt);
  EXPECT_EQ(Interval(), "-0,27 5,55") << "back from the last zoom";
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), "-1 6,28");
  EXPECT_FALSE(form->Enabled(model::Command::ZoomBack));
  EXPECT_EQ(form->EditOf(model::Box::P).Text(), "-1") << "the keys did not reach the box";
}

TEST_F(Zoom, IsOffWhileNothingIsPlotted) {
  for (model::Command command : {model::Command::ZoomIn, model::Command::ZoomOut, model::Command::ZoomBack})
    EXPECT_FALSE(form->Enabled(command));
  Press(300);
  DragTo(500);
  Release(500);
  Wheel(400, 120);
  EXPECT_EQ(Interval(), " ");
  EXPECT_FALSE(form->Model().Plot().Plotted());
  form->Run(model::Command::Draw);
  EXPECT_TRUE(form->Enabled(model::Command::ZoomIn));
  form->Run(model::Command::Clear);
  EXPECT_FALSE(form->Enabled(model::Command::ZoomIn));
}

// A zoom that fails shows its failure as "DISEGNA" would and leaves a and
// b as the zoom set them.
TEST_F(Zoom, AFailureIsShownAndTheNewEndsStay) {
  SetText(form->EditOf(model::Box::Choice), "3");
  form->Run(model::Command::Draw);
  Press(251);  // the vertical axis: a becomes 0, where Sen(x)/x has no value
  DragTo(400);
  Release(400);
  EXPECT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(Interval(), "0 1,64");
  EXPECT_TRUE(form->Enabled(model::Command::ZoomBack));
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), "-1 6,28");
}

// A failure's box that opens during a drag (a zoom by the keys that
// overflows) ends the drag as Escape does: the band goes, the release
// does nothing, and the wheel and the next drag work as before.
TEST_F(Zoom, AFailureBoxDuringADragEndsIt) {
  SetText(form->EditOf(model::Box::P), "1000");
  SetText(form->EditOf(model::Box::A), "0");
  SetText(form->EditOf(model::Box::B), "11");
  form->Run(model::Command::Draw);
  ASSERT_TRUE(reports.empty());
  toolkit::SetFailureReporter(nullptr);  // the real box, modal
  toolkit::probe::Activate(*form);
  Press(400);
  DragTo(600);
  ASSERT_FALSE(form->Band().Empty());
  // Every box is dismissed once it is up; what they said is kept.
  std::vector<std::string> shown;
  const toolkit::probe::Repeating dismissing(10, [&] {
    for (std::string& text : toolkit::probe::DismissFailureBoxes()) shown.push_back(std::move(text));
  });
  form->Run(model::Command::ZoomOut);  // returns once the box is dismissed
  EXPECT_EQ(shown, std::vector<std::string>{"Floating point overflow."});
  EXPECT_TRUE(form->Band().Empty()) << "the band is gone with the drag";
  const std::string failed = Interval();
  Release(600);
  EXPECT_EQ(Interval(), failed) << "the release of a drag that ended does nothing";
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), "0 11");
  Wheel(491, 120);
  EXPECT_NE(Interval(), "0 11") << "the wheel zooms again";
  form->Run(model::Command::ZoomBack);
  const std::optional<model::IntervalTexts> span = model::SpanTexts(form->Model().Plot(), 700, 750, ",");
  ASSERT_TRUE(span);
  Press(700);
  DragTo(750);
  Release(750);
  EXPECT_EQ(Interval(), span->A + " " + span->B) << "a new drag starts where it is pressed";
  EXPECT_EQ(shown.size(), 1u) << "one box, the zoom's";
}

// The menu key and Shift+F10 open the plot's menu at the plot's middle,
// wherever the pointer is, from a button as from the window.
TEST_F(Zoom, TheMenuKeyOpensThePlotsMenuAtThePlot) {
  form->Run(model::Command::Draw);
  toolkit::probe::Activate(*form);
  toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Move, 20, 20, toolkit::probe::Button::None);
  form->Button(model::Command::Clear).SetFocus();
  const auto [left, top] = toolkit::probe::ScreenPoint(*form, (160 + 822) / 2, (130 + 635) / 2);
  for (const auto& [key, modifiers] :
       {std::pair<toolkit::probe::Key, unsigned>{toolkit::probe::Key::Menu, 0},
        std::pair<toolkit::probe::Key, unsigned>{toolkit::probe::Key::F10, toolkit::probe::kShift}}) {
    std::vector<toolkit::probe::MenuShown> menus;
    const toolkit::probe::Repeating dismissing(10, [&] {
      for (toolkit::probe::MenuShown& menu : toolkit::probe::DismissMenus()) menus.push_back(std::move(menu));
    });
    toolkit::probe::PressKey(*form, key, modifiers);  // returns once the menu is closed
    ASSERT_EQ(menus.size(), 1u) << "one menu, the plot's";
    EXPECT_EQ(menus[0].Entries.front(), "Copia grafico");
    EXPECT_EQ(menus[0].Entries.back(), "Ascolta il grafico");
    EXPECT_EQ(menus[0].Left, left);
    EXPECT_EQ(menus[0].Top, top);
  }
  EXPECT_EQ(Interval(), "-1 6,28") << "nothing was chosen";
}

}  // namespace
