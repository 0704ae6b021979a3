// Reading the window's plot: following the curve with the keys and the
// pointer, copying the point, and moving the interval by a drag or the
// menu. On both window sides.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "Bits.h"
#include "WindowFixture.h"
#include "curves/Curves.h"
#include "model/reading/Trace.h"
#include "model/reading/ValueTable.h"
#include "model/reading/Zoom.h"
#include "runtime/Failure.h"
#include "runtime/NumberText.h"
#include "toolkit/Side.h"
#include "toolkit/Sound.h"
#include "toolkit/TextQuestion.h"
#include "ui/PlotExport.h"

namespace {

using toolkit::probe::Key;

class Follow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseReferenceClientArea();  // plot box columns 160 to 822
    form->Run(model::Command::Draw);
    toolkit::probe::Activate(*form);
    form->EditOf(model::Box::P).SetFocus();
  }
  void Press(Key key, unsigned modifiers = 0) { toolkit::probe::PressKey(*form, key, modifiers); }
  int Index() const { return form->Model().Following().Index(); }
  const model::PlotRecord& Plot() const { return form->Model().Plot(); }
  // Sample i's place on the client area.
  model::SamplePixel PixelOf(int i) const { return *model::PixelOfSample(Plot(), i); }
  std::string Interval() const { return form->EditOf(model::Box::A).Text() + " " + form->EditOf(model::Box::B).Text(); }
  void Drag(int from, int to, toolkit::probe::Button button, unsigned modifiers = 0) {
    using toolkit::probe::PointerAction;
    toolkit::probe::Pointer(*form, PointerAction::Press, from, 300, button, modifiers);
    toolkit::probe::Pointer(*form, PointerAction::Move, to, 300, button, modifiers);
    toolkit::probe::Pointer(*form, PointerAction::Release, to, 300, button, modifiers);
  }
};

// The keys move the marker over the samples; the ring and its label show
// over the plot, and Escape leaves the plot as it was.
TEST_F(Follow, TheKeysMoveTheMarkerAndEscapeLeavesNoTrace) {
  const toolkit::probe::Image before = toolkit::probe::ClientImage(*form);
  ASSERT_TRUE(form->Enabled(model::Command::FollowCurve));
  form->Run(model::Command::FollowCurve);
  ASSERT_TRUE(form->Following());
  EXPECT_EQ(Index(), 150) << "from the shortcut: the middle sample";
  const model::SamplePixel at = PixelOf(150);
  EXPECT_EQ(Shown(at.X - 4, at.Y), toolkit::clBlue) << "the ring about the sample";
  const canvas::PixelRect label = form->Marker().LabelBox;
  EXPECT_EQ(Shown(label.Left + 2, label.Top + 2), (toolkit::TColor{255, 255, 225})) << "its label";
  EXPECT_EQ(form->Marker().Label, model::SampleLabel(Plot(), 150, ","));

  struct Step {
    Key key;
    int expected;
  };
  const int minimum = [&] {
    for (int i = 0;; ++i)
      if (Plot().Samples.YSample[i].value() == Plot().Samples.YMin.value()) return i;
  }();
  const int maximum = [&] {
    for (int i = 0;; ++i)
      if (Plot().Samples.YSample[i].value() == Plot().Samples.YMax.value()) return i;
  }();
  for (const Step& step :
       {Step{Key::Right, 151}, Step{Key::PageUp, 161}, Step{Key::Left, 160}, Step{Key::PageDown, 150},
        Step{Key::Home, 0}, Step{Key::End, 300}, Step{Key::Up, maximum}, Step{Key::Down, minimum}}) {
    Press(step.key);
    EXPECT_EQ(Index(), step.expected);
  }
  const model::SamplePixel moved = PixelOf(minimum);
  EXPECT_EQ(Shown(moved.X + 4, moved.Y), toolkit::clBlue);
  EXPECT_EQ(form->EditOf(model::Box::P).Text(), "-1") << "the keys did not reach the box";
  Press(Key::Escape);
  EXPECT_FALSE(form->Following());
  EXPECT_TRUE(form->Marker().Empty());
  EXPECT_TRUE(toolkit::probe::ClientImage(*form) == before) << "no trace of the marker";
  EXPECT_EQ(Interval(), "-1 6,28");
  EXPECT_TRUE(reports.empty());
}

// The move's keys, which no desktop's window manager takes, move the
// interval a tenth; while following Shift and the arrows move it too, and
// so does a step past the first or last sample, the marker staying on the
// curve at the sample nearest where it was. Indietro undoes each move.
TEST_F(Follow, TheMovesKeysAndAStepPastTheEndMoveTheInterval) {
  using toolkit::probe::kCtrl;
  using toolkit::probe::kShift;
  const auto texts = [](const std::optional<model::IntervalTexts>& t) { return t ? t->A + " " + t->B : ""; };
  const std::string left = texts(model::StepTexts(Plot(), -1, ",")), right = texts(model::StepTexts(Plot(), +1, ","));
  Press(Key::PageDown, kCtrl | kShift);
  EXPECT_EQ(Interval(), left);
  form->Run(model::Command::ZoomBack);
  Press(Key::PageUp, kCtrl | kShift);
  EXPECT_EQ(Interval(), right);
  form->Run(model::Command::ZoomBack);
  ASSERT_EQ(Interval(), "-1 6,28");

  form->Run(model::Command::FollowCurve);
  const rt::Raw middle = Plot().Samples.XSample[150].value();
  Press(Key::Right, kShift);
  EXPECT_EQ(Interval(), right) << "Shift+Right while following";
  ASSERT_TRUE(form->Following());
  EXPECT_EQ(Index(), model::NearestSample(Plot(), middle));
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), "-1 6,28") << "undone as a move";

  form->Run(model::Command::FollowCurve);
  Press(Key::End);
  const rt::Raw last = Plot().Samples.XSample[300].value();
  Press(Key::Right);
  EXPECT_EQ(Interval(), right) << "a step past the last sample";
  ASSERT_TRUE(form->Following());
  EXPECT_EQ(Index(), model::NearestSample(Plot(), last));
  Press(Key::Home);
  const std::string further = texts(model::StepTexts(Plot(), -1, ","));
  Press(Key::PageDown);
  EXPECT_EQ(Interval(), further) << "ten steps past the first";
  form->Run(model::Command::ZoomBack);
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), "-1 6,28");
  EXPECT_TRUE(reports.empty());
}

// Z and Shift+Z take the marker to the next and the previous change of
// the curve's sign; where there is none it stays.
TEST_F(Follow, ZAndShiftZGoToTheChangesOfSign) {
  std::vector<int> changes;  // the first sample after each
  for (int k = 1; k < curves::kSampleCount; ++k)
    if ((Plot().Samples.YSample[k - 1].value() < 0) != (Plot().Samples.YSample[k].value() < 0)) changes.push_back(k);
  ASSERT_EQ(changes.size(), 2u) << "the damped sine crosses at 0 and at pi";
  form->Run(model::Command::FollowCurve);
  Press(Key::Home);
  Press(Key::Z);
  EXPECT_EQ(Index(), changes[0]);
  Press(Key::Z);
  EXPECT_EQ(Index(), changes[1]);
  Press(Key::Z);
  EXPECT_EQ(Index(), changes[1]) << "none further on";
  Press(Key::Z, toolkit::probe::kShift);
  EXPECT_EQ(Index(), changes[0]);
  Press(Key::Z, toolkit::probe::kShift);
  EXPECT_EQ(Index(), changes[0]) << "none further back";
  EXPECT_EQ(form->EditOf(model::Box::P).Text(), "-1") << "the letters did not reach the box";
}

// X (or "Vai a x…") asks for an x and puts the marker on the curve there:
// f(x) as the curve's own routine computes it, shown, copied exactly; an x
// outside [a, b], or no number, is said in its box.
TEST_F(Follow, XGoesToThePointOfTheCurveAtAnX) {
  std::string answer;
  std::vector<toolkit::TextRequest> asked;
  toolkit::SetTextAsker([&](const toolkit::TextRequest& request, const toolkit::TextAnswer& reply) {
    asked.push_back(request);
    reply(answer);
  });
  answer = "1,5";
  form->Run(model::Command::GoToX);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Caption, "Vai a x");
  EXPECT_EQ(asked[0].Prompt, "x, tra -1,00 e 6,28:");
  ASSERT_TRUE(form->Following()) << "from the menu it starts following";
  const model::Trace& trace = form->Model().Following();
  ASSERT_TRUE(trace.Point());
  const rt::ExtReal x = rt::RealFromText("1,5", ","), y = curves::ExpTrigCurve(-1.0L, 1, 0, 0, 1, 0, x);
  EXPECT_EQ(std::memcmp(&trace.Point()->X, &x, 10), 0);
  EXPECT_EQ(std::memcmp(&trace.Point()->Y, &y, 10), 0) << "the routine's own bits";
  EXPECT_EQ(form->Marker().Label, "x = 1,5  y = " + rt::ReadableText(y.value(), 6, ","));
  Press(Key::C, toolkit::probe::kCtrl);
  const std::string copied = toolkit::probe::ClipboardText();
  EXPECT_EQ(copied, model::ExactNumberText(x.value(), ",") + "\t" + model::ExactNumberText(y.value(), ","));
  Press(Key::Right);
  EXPECT_FALSE(trace.Point()) << "on the samples again";
  EXPECT_GT(Plot().Samples.XSample[Index()].value(), 1.5L);
  EXPECT_LE(Plot().Samples.XSample[Index() - 1].value(), 1.5L) << "the first sample beyond x";

  answer = "7";
  Press(Key::X);
  EXPECT_EQ(asked.back().Text, model::MarkerLabel(Plot(), trace, ",").substr(4, asked.back().Text.size()))
      << "the line holds the marker's x";
  answer = "abc";
  Press(Key::X);
  EXPECT_EQ(reports, (std::vector<std::string>{"'7' is not within the interval [-1,00; 6,28].",
                                               "'abc' is not a valid floating point value."}));
  EXPECT_TRUE(form->Following());
  toolkit::SetTextAsker({});
}

// A box that answers after the command has returned, as a side that cannot
// hold its caller answers, from its event loop: the answer runs as an
// event, its failure reported as a command's, and the window goes on.
TEST_F(Follow, AnAnswerThatComesLaterRunsAsAnEvent) {
  toolkit::TextAnswer later;
  toolkit::SetTextAsker([&](const toolkit::TextRequest&, toolkit::TextAnswer reply) { later = std::move(reply); });
  form->Run(model::Command::GoToX);
  ASSERT_TRUE(later) << "asked";
  EXPECT_FALSE(form->Model().Following().Point()) << "nothing moved before the answer";
  later("9");
  EXPECT_EQ(reports, std::vector<std::string>{"'9' is not within the interval [-1,00; 6,28]."});
  form->Run(model::Command::GoToX);
  later("2");
  ASSERT_TRUE(form->Model().Following().Point());
  EXPECT_EQ(form->Model().Following().Point()->X.value(), 2.0L);
  toolkit::SetTextAsker({});
}

// Ctrl+Shift+M opens the plot's menu wherever the focus is (in a box too,
// whose own menu is Shift+F10's).
TEST_F(Follow, CtrlShiftMOpensThePlotsMenuFromABox) {
  std::vector<toolkit::probe::MenuShown> menus;
  const toolkit::probe::Repeating dismissing(10, [&] {
    for (toolkit::probe::MenuShown& menu : toolkit::probe::DismissMenus()) menus.push_back(std::move(menu));
  });
  Press(Key::M, toolkit::probe::kCtrl | toolkit::probe::kShift);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].Entries.front(), "Copia grafico");
  EXPECT_NE(std::find(menus[0].Entries.begin(), menus[0].Entries.end(), "Vai a x\u2026"), menus[0].Entries.end());
}

// Ctrl+C, while following, copies the point the marker is on, exactly;
// the box with the focus keeps its own Ctrl+C otherwise.
TEST_F(Follow, CtrlCCopiesThePointWhileFollowing) {
  form->Run(model::Command::FollowCurve);
  Press(Key::Right);
  Press(Key::C, toolkit::probe::kCtrl);
  EXPECT_EQ(toolkit::probe::ClipboardText(), model::SampleCopied(Plot(), 151, ","));
  Press(Key::Escape);
  SetText(form->EditOf(model::Box::P), "7");
  form->EditOf(model::Box::P).SetFocus();
  Press(Key::Home);
  Press(Key::End, toolkit::probe::kShift);  // the box's text selected
  Press(Key::C, toolkit::probe::kCtrl);
  EXPECT_EQ(toolkit::probe::ClipboardText(), "7") << "the box's own copy";
}

// The pointer over the plot moves the marker to the sample nearest its
// column; a click beside the plot, a draw, a change of a or Tab ends it.
TEST_F(Follow, ThePointerMovesItAndClicksDrawsAndTypingEndIt) {
  form->Run(model::Command::FollowCurve);
  toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Move, 300, 400, toolkit::probe::Button::None);
  EXPECT_EQ(Index(), model::NearestSample(Plot(), *model::AbscissaAt(Plot(), 300)));
  toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Move, 100, 400, toolkit::probe::Button::None);
  EXPECT_TRUE(form->Following()) << "beside the plot it stays";

  toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Press, 100, 400);
  toolkit::probe::Pointer(*form, toolkit::probe::PointerAction::Release, 100, 400);
  EXPECT_FALSE(form->Following()) << "a click beside the plot";

  form->Run(model::Command::FollowCurve);
  form->Run(model::Command::Draw);
  EXPECT_FALSE(form->Following()) << "a draw";
  EXPECT_TRUE(form->Marker().Empty());

  form->Run(model::Command::FollowCurve);
  SetText(form->EditOf(model::Box::A), "0");
  EXPECT_FALSE(form->Following()) << "a change of a";
  EXPECT_TRUE(form->Marker().Empty());
  Press(Key::Escape);  // no longer taken

  // Tab turns to the next control: the keys are the boxes' again.
  form->Run(model::Command::Draw);
  form->Run(model::Command::FollowCurve);
  form->EditOf(model::Box::P).SetFocus();
  Press(Key::Tab);
  EXPECT_FALSE(form->Following()) << "Tab";
  EXPECT_TRUE(form->Marker().Empty());
  form->Run(model::Command::Clear);
  EXPECT_FALSE(form->Enabled(model::Command::FollowCurve)) << "nothing to follow";
}

// Shift or the middle button makes a drag move the interval (the curve
// follows the pointer); the menu moves it a tenth; Indietro goes back.
TEST_F(Follow, ShiftOrTheMiddleButtonMovesTheInterval) {
  const model::PlotRecord before = Plot();
  Drag(500, 400, toolkit::probe::Button::Left, toolkit::probe::kShift);
  const std::optional<model::IntervalTexts> moved = model::DraggedTexts(before, -100, ",");
  ASSERT_TRUE(moved);
  EXPECT_EQ(Interval(), moved->A + " " + moved->B);
  EXPECT_TRUE(form->Band().Empty());
  const std::optional<model::IntervalTexts> middle = model::DraggedTexts(Plot(), 100, ",");
  Drag(400, 500, toolkit::probe::Button::Middle);
  ASSERT_TRUE(middle);
  EXPECT_EQ(Interval(), middle->A + " " + middle->B);
  form->Run(model::Command::MoveRight);
  form->Run(model::Command::ZoomBack);
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), moved->A + " " + moved->B) << "back through the moves";
  form->Run(model::Command::ZoomBack);
  EXPECT_EQ(Interval(), "-1 6,28");
  form->Run(model::Command::MoveLeft);
  EXPECT_EQ(Interval(), "-1,73 5,55");
  const std::optional<model::IntervalTexts> span = model::SpanTexts(Plot(), 400, 500, ",");
  Drag(500, 400, toolkit::probe::Button::Left);  // a plain drag still zooms
  ASSERT_TRUE(span);
  EXPECT_EQ(Interval(), span->A + " " + span->B);
  EXPECT_TRUE(reports.empty());
}

// "Mostra la scala" draws the plot again with ticks, numbers and grid
// beneath the curve; again, without: the plot's own pixels come back.
TEST_F(Follow, TheScaleTogglesOnThePlotAndInWhatIsSaved) {
  const toolkit::probe::Image before = toolkit::probe::ClientImage(*form);
  EXPECT_FALSE(form->GridShown()) << "off at the start";
  form->Run(model::Command::ShowGrid);
  EXPECT_TRUE(form->GridShown());
  // x = 1 lies at column 160 + round(662 * 2 / 7,28) = 342.
  EXPECT_EQ(Shown(342, 200), (toolkit::TColor{221, 221, 221})) << "a grid line";
  EXPECT_EQ(form->EditOf(model::Box::A).Text(), "-1") << "the boxes as they were";
  const std::string svg = ui::PlotImage(Plot(), image::ImageFormat::Svg);
  EXPECT_NE(svg.find(">1</text>"), std::string::npos);
  EXPECT_NE(svg.find(">-0,5</text>"), std::string::npos) << "in the locale's notation";
  form->Run(model::Command::Draw);
  EXPECT_EQ(Shown(342, 200), (toolkit::TColor{221, 221, 221})) << "and on the plots drawn after";
  form->Run(model::Command::ShowGrid);
  EXPECT_FALSE(form->GridShown());
  EXPECT_TRUE(toolkit::probe::ClientImage(*form) == before) << "the plot's own pixels";
  EXPECT_EQ(ui::PlotImage(Plot(), image::ImageFormat::Svg).find("<text"), std::string::npos);
  EXPECT_TRUE(reports.empty());
}

// Without a sound output (the tests' sound server is none), "Ascolta il
// grafico" says so in its box, and the window goes on; following the
// curve is silent then, and says nothing more.
TEST_F(Follow, WithoutASoundOutputListeningSaysSoAndTheWindowGoesOn) {
  ASSERT_TRUE(form->Enabled(model::Command::Listen));
  form->Run(model::Command::Listen);
  ASSERT_TRUE(EventsUntil([&] { return !reports.empty(); })) << "said once the sound thread finds no output";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("Cannot play the sound. ", 0), 0u) << reports[0];
  form->Run(model::Command::FollowCurve);
  Press(Key::Right);
  EXPECT_EQ(Index(), 151);
  EXPECT_EQ(reports.size(), 1u) << "the points' tones are an extra";
  form->Run(model::Command::Clear);
  EXPECT_FALSE(form->Enabled(model::Command::Listen)) << "nothing to hear";
}

// Sound streams of the test's own in place of the system's output: every
// write is counted and, while the gate is shut, held, as a sound server
// that stopped answering holds its client's write; opening fails where a
// refusal is set.
struct SoundGate {
  std::mutex mutex;
  std::condition_variable changed;
  bool shut = false;
  std::string refusal;
  int opened = 0, written = 0;
  bool holding = false;  // a write waits at the gate
};

class GatedStream : public toolkit::SoundStream {
 public:
  explicit GatedStream(std::shared_ptr<SoundGate> gate) : gate_(std::move(gate)) {}
  void Write(const std::int16_t*, std::size_t) override {
    std::unique_lock lock(gate_->mutex);
    gate_->holding = true;
    gate_->changed.notify_all();
    // (a minute at most, so that a test that fails here still ends)
    gate_->changed.wait_for(lock, std::chrono::minutes(1), [&] { return !gate_->shut; });
    gate_->holding = false;
    ++gate_->written;
  }
  void Flush() override {}
  double Ahead() override { return 0; }

 private:
  std::shared_ptr<SoundGate> gate_;
};

class FollowHeard : public Follow {
 protected:
  void SetUp() override {
    Follow::SetUp();
    toolkit::probe::UseSoundStreams([gate = gate](int) -> std::unique_ptr<toolkit::SoundStream> {
      const std::lock_guard lock(gate->mutex);
      if (!gate->refusal.empty()) throw rt::Failure(gate->refusal);
      ++gate->opened;
      return std::make_unique<GatedStream>(gate);
    });
  }
  void TearDown() override {
    Set([](SoundGate& g) { g.shut = false; });
    toolkit::StopSound();
    EXPECT_TRUE(EventsUntil([&] { return !toolkit::SoundPlaying(); }));
    toolkit::probe::UseSoundStreams({});
    Follow::TearDown();
  }
  template <class Change>
  void Set(Change change) {
    const std::lock_guard lock(gate->mutex);
    change(*gate);
    gate->changed.notify_all();
  }
  template <class Read>
  auto Get(Read read) {
    const std::lock_guard lock(gate->mutex);
    return read(*gate);
  }
  bool Holding() {
    return Get([](SoundGate& g) { return g.holding; });
  }

  std::shared_ptr<SoundGate> gate = std::make_shared<SoundGate>();
};

// A sound server that stops answering in the middle of a tone holds the
// sound thread alone: every key moves the marker, the curve's sound is
// asked for and stopped, following ends, all while the write is held.
TEST_F(FollowHeard, AnOutputThatStopsAnsweringHoldsNoKey) {
  Set([](SoundGate& g) { g.shut = true; });
  form->Run(model::Command::FollowCurve);
  ASSERT_TRUE(EventsUntil([&] { return Holding(); })) << "the first tone's write is held";
  for (int i = 0; i < 150; ++i) Press(Key::Right);
  EXPECT_EQ(Index(), 300) << "150 keys, to the last sample";
  Press(Key::Home);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Shown(PixelOf(0).X + 4, PixelOf(0).Y), toolkit::clBlue) << "and shown there";
  form->Run(model::Command::Listen);
  EXPECT_TRUE(toolkit::SoundPlaying());
  form->Run(model::Command::Listen);
  EXPECT_FALSE(toolkit::SoundPlaying()) << "the entry again stops it at once";
  Press(Key::Escape);
  EXPECT_FALSE(form->Following());
  EXPECT_TRUE(Holding()) << "all of it while the output held its write";
  Set([](SoundGate& g) { g.shut = false; });
  EXPECT_TRUE(EventsUntil([&] { return !Holding(); }));
  EXPECT_TRUE(reports.empty());
}

// A failure to open the output is said once, for the sound the user asked
// for; the tones after it are skipped silently; once the output is there
// again, the next sound asked for plays on it.
TEST_F(FollowHeard, AFailureIsSaidOnceAndAnOutputThatComesBackIsUsed) {
  Set([](SoundGate& g) { g.refusal = "Cannot play the sound. Connection refused"; });
  form->Run(model::Command::Listen);
  ASSERT_TRUE(EventsUntil([&] { return !reports.empty(); }));
  EXPECT_EQ(reports, std::vector<std::string>{"Cannot play the sound. Connection refused."});
  form->Run(model::Command::FollowCurve);
  for (int i = 0; i < 5; ++i) Press(Key::Right);
  toolkit::probe::ProcessEvents();
  EXPECT_EQ(reports.size(), 1u) << "the tones are an extra";
  EXPECT_EQ(Get([](SoundGate& g) { return g.opened; }), 0) << "and skipped a moment after a failure";
  Set([](SoundGate& g) { g.refusal.clear(); });
  form->Run(model::Command::Listen);
  EXPECT_TRUE(EventsUntil([&] { return Get([](SoundGate& g) { return g.written; }) > 0; }));
  EXPECT_EQ(Get([](SoundGate& g) { return g.opened; }), 1);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
