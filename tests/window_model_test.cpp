// The window model without a window: the table of commands that the
// window runs, with a display bound that must show what the model holds;
// the change rule, "Svuota" and a control that cuts texts short.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "model/UnseenSurface.h"
#include "model/WindowModel.h"
#include "runtime/Failure.h"
#include "runtime/NumericEnvironment.h"

namespace {

using namespace command_table;
using model::Box;

// Controls as plain data: what the model shows, as the user sees it.
class ControlsShown {
 public:
  ControlsShown() { visible.fill(true); }

  void ShowBoxes(std::span<const model::BoxView> changed) {
    ++shown;
    for (const model::BoxView& box : changed) {
      texts[model::IndexOf(box.Which)] = box.Text;
      visible[model::IndexOf(box.Which)] = box.Visible;
    }
  }

  std::array<std::string, model::kBoxes.size()> texts;
  std::array<bool, model::kBoxes.size()> visible{};
  int shown = 0;  // how many times the model showed its boxes
};

class Model : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::InitNumericEnvironment();
    for (Box box : model::kBoxes) controls.visible[model::IndexOf(box)] = model.Visible(box);
    model.Bind([this](std::span<const model::BoxView> changed) { controls.ShowBoxes(changed); });
  }

  // As the user types into a box's control.
  void Type(Box box, const std::string& text) {
    controls.texts[model::IndexOf(box)] = text;
    model.Typed(box, text);
  }
  // "DISEGNA" as the window runs it: a failure ends it, and its message
  // is reported as the window's box shows it, with a full stop.
  void Draw(std::string_view separator = ",") {
    try {
      model::UnseenSurface surface(827, 645);
      model.Draw(surface, separator);
    } catch (const rt::Failure& failure) {
      messages.push_back(failure.Message() + ".");
    }
  }

  std::string Texts() const {
    std::string joined;
    for (Box box : model::kBoxes) {
      if (box != Box::A) joined += '|';
      joined += model.Text(box);
    }
    return joined;
  }
  std::string Visibility() const {
    std::string flags;
    for (Box box : model::kBoxes) flags += model.Visible(box) ? 'V' : 'h';
    return flags;
  }
  // The controls show exactly what the model holds.
  void ExpectShownAsHeld() const {
    for (Box box : model::kBoxes) {
      EXPECT_EQ(controls.texts[model::IndexOf(box)], model.Text(box)) << "box " << model::IndexOf(box);
      EXPECT_EQ(controls.visible[model::IndexOf(box)], model.Visible(box)) << "box " << model::IndexOf(box);
    }
  }

  model::WindowModel model;
  ControlsShown controls;
  std::vector<std::string> messages;
};

class ModelCommands : public Model, public ::testing::WithParamInterface<Scenario> {};

TEST_P(ModelCommands, LeaveTheBoxesAndMessagesAsTheWindowDoes) {
  const Scenario& s = GetParam();
  for (const Step& step : s.steps) {
    switch (step.kind) {
      case Step::Set: Type(step.box, step.text); break;
      case Step::Draw: Draw(SeparatorOf(s)); break;
      case Step::Clear: model.Clear(); break;
    }
  }
  EXPECT_EQ(Texts(), s.texts);
  EXPECT_EQ(Visibility(), s.visible);
  EXPECT_EQ(messages, s.messages);
  ExpectShownAsHeld();
}

INSTANTIATE_TEST_SUITE_P(Table, ModelCommands, ::testing::ValuesIn(Scenarios()), ScenarioName);

TEST_F(Model, PlotAndItsCommandsFollowDrawFailureAndClear) {
  EXPECT_FALSE(model.PlotCommandsOn());
  Draw();
  ASSERT_TRUE(model.ValueCommandsOn());
  const std::size_t drawn = model.Plot().Drawing.Primitives().size();

  Type(Box::A, "x");  // fails before the plot: the last plot stays
  Draw();
  EXPECT_EQ(messages, std::vector<std::string>{"'x' is not a valid floating point value."});
  EXPECT_TRUE(model.ValueCommandsOn());
  EXPECT_EQ(model.Plot().Drawing.Primitives().size(), drawn);

  Type(Box::A, "1");  // an empty interval: plotted up to the fault, no values
  Type(Box::B, "1");
  Draw();
  EXPECT_TRUE(model.PlotCommandsOn());
  EXPECT_FALSE(model.ValueCommandsOn());

  model.Clear();
  EXPECT_FALSE(model.PlotCommandsOn());
  EXPECT_EQ(Texts(), "||||||||||||");
  ExpectShownAsHeld();
}

// "Svuota" empties a and b while the choice is still there: their rule
// shows the coefficients again when it is "1" or "2".
TEST_F(Model, ClearEmptiesAAndBUnderTheChoiceOfBefore) {
  Type(Box::Choice, "3");
  Draw();
  ASSERT_FALSE(model.Visible(Box::P));
  Type(Box::Choice, "1");  // no rule of its own: the coefficients stay hidden
  EXPECT_FALSE(model.Visible(Box::P));
  model.Clear();
  EXPECT_EQ(Visibility(), "VVhhVhhVVVVVV");
  ExpectShownAsHeld();
}

TEST_F(Model, OnlyAAndBHaveAChangeRule) {
  Draw();
  for (Box box : model::kBoxes) {
    if (box == Box::A || box == Box::B) continue;
    Type(box, model.Text(box) + "0");
    EXPECT_EQ(Visibility(), kAllShown) << "box " << model::IndexOf(box);
  }
  Type(Box::B, "7");
  EXPECT_EQ(Visibility(), "VVhhVhhVVVVVV");
}

// A text longer than an edit box keeps: the model holds what the box
// keeps (32767 UTF-16 units, no half character), and giving the same text
// again changes nothing.
TEST_F(Model, HoldsWhatTheControlKeeps) {
  Draw();
  ASSERT_EQ(Visibility(), kAllShown);
  const std::string e = "\U0001D452";  // a pair of surrogates
  const std::string m = model.Text(Box::M);
  model.SetText(Box::M, std::string(32766, '7') + e);
  EXPECT_EQ(model.Text(Box::M), std::string(32766, '7')) << "the pair the limit would part goes whole";
  model.SetText(Box::M, m);
  const std::string longA = "-1," + std::string(40000, '0');
  model.SetText(Box::A, longA);
  ASSERT_EQ(model.Text(Box::A), longA.substr(0, 32767));
  Draw();
  const int shown = controls.shown;
  model.SetText(Box::A, longA);  // the control would keep what it has
  EXPECT_EQ(Visibility(), kAllShown) << "no change, no rule";
  EXPECT_EQ(controls.shown, shown) << "nothing to show";
}

// Each command tells the display once, at its end, however many boxes it
// changed; a failure ends the command with what it changed shown.
TEST_F(Model, ShowsTheBoxesOnceACommand) {
  const auto showsOf = [&](auto command) {
    const int before = controls.shown;
    command();
    ExpectShownAsHeld();
    return controls.shown - before;
  };
  EXPECT_EQ(showsOf([&] { Draw(); }), 1) << "defaults, results and their visibility at once";
  EXPECT_EQ(showsOf([&] { Type(Box::A, "x"); }), 1) << "the results hidden";
  EXPECT_EQ(showsOf([&] { Draw(); }), 0) << "a failure before any change";
  EXPECT_EQ(showsOf([&] {
              Type(Box::B, "");
              Draw();
            }),
            1)
      << "b's default shown, then the failure at a";
  EXPECT_EQ(showsOf([&] { model.Clear(); }), 1);
  EXPECT_EQ(showsOf([&] { model.Clear(); }), 0) << "nothing left to change";
}

}  // namespace
