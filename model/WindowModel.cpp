#include "model/WindowModel.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "canvas/CanvasPair.h"
#include "model/Catalogue.h"
#include "plot/Plot.h"
#include "runtime/Failure.h"
#include "runtime/NumberText.h"
#include "runtime/Utf8.h"

namespace model {
namespace {

using rt::ExtReal;

// The values the coefficient boxes fill, in the catalogue's order p, q,
// r, w, L, M.
constexpr std::array<ExtReal curves::CurveParams::*, kCoefficients.size()> kCoefficientValues{
    &curves::CurveParams::p, &curves::CurveParams::q, &curves::CurveParams::r,
    &curves::CurveParams::w, &curves::CurveParams::L, &curves::CurveParams::M};

constexpr std::array<Box, 4> kResultBoxes{Box::YMin, Box::YMax, Box::XAtYMax, Box::XAtYMin};

void SetCoefficientBoxesVisible(WindowModel& model, bool visible) {
  for (const CoefficientEntry& c : kCoefficients) model.SetVisible(c.Field, visible);
}

// The choice: its text compared in plain character-code order with "1"
// and the last family's number and replaced when outside, then its
// integer value. A value above the last ("10" passes the comparison) is
// brought back to the last rather than plotting the ordinates of an
// earlier draw.
std::int32_t ReadChoice(WindowModel& model) {
  const std::string last = std::to_string(curves::kFamilyCount);
  const std::string text = model.Text(Box::Choice);
  if (text < "1")
    model.SetText(Box::Choice, "1");
  else if (text > last)
    model.SetText(Box::Choice, last);
  const std::int32_t choice = rt::IntegerFromText(model.Text(Box::Choice));
  if (choice <= curves::kFamilyCount) return choice;
  model.SetText(Box::Choice, last);
  return curves::kFamilyCount;
}

// The coefficients: for families 1 and 2 the boxes are shown, empty ones
// get their defaults, and each value is stored right after its own
// conversion. Families 3 and 4 hide the boxes and keep texts and values.
void ReadCoefficients(WindowModel& model, std::int32_t choice, curves::CurveParams& params,
                      std::string_view separator) {
  if (choice != 1 && choice != 2) {
    SetCoefficientBoxesVisible(model, false);
    return;
  }
  SetCoefficientBoxesVisible(model, true);
  for (const CoefficientEntry& c : kCoefficients)
    if (model.Text(c.Field).empty()) model.SetText(c.Field, std::string(c.DefaultText));
  for (std::size_t i = 0; i < kCoefficients.size(); ++i)
    params.*kCoefficientValues[i] = rt::RealFromText(model.Text(kCoefficients[i].Field), separator);
}

// The interval: empty ends get their defaults (which runs the boxes'
// change rules), then a and b are converted. b's default is written
// with this locale's separator so that it always converts.
void ReadInterval(WindowModel& model, curves::CurveState& state, std::string_view separator) {
  if (model.Text(Box::A).empty()) model.SetText(Box::A, std::string(kDefaultA));
  if (model.Text(Box::B).empty()) model.SetText(Box::B, DefaultB(separator));
  state.A = rt::RealFromText(model.Text(Box::A), separator);
  state.B = rt::RealFromText(model.Text(Box::B), separator);
}

// The results: the four boxes are shown, then filled: the extremes and
// the abscissae where they were found.
void ShowResults(WindowModel& model, const curves::CurveState& state, std::string_view separator) {
  for (Box box : kResultBoxes) model.SetVisible(box, true);
  model.SetText(Box::YMin, rt::ResultText(state.Tables.YMin, separator));
  model.SetText(Box::YMax, rt::ResultText(state.Tables.YMax, separator));
  model.SetText(Box::XAtYMin, rt::ResultText(state.Tables.XAtYMin, separator));
  model.SetText(Box::XAtYMax, rt::ResultText(state.Tables.XAtYMax, separator));
}

// The plot on the surface at the client size of this moment, kept in
// `plot` with the samples it came from.
void DrawOnSurface(PlotSurface& surface, const curves::CurveState& state, std::int32_t choice, PlotRecord& plot,
                   const plot::PlotStyle& style) {
  plot.Clear();
  plot.Choice = choice;
  plot.Params = state.Params;
  plot.ClientWidth = surface.ClientWidth();
  plot.ClientHeight = surface.ClientHeight();
  plot.Frame = plot::PlotFrameFor(plot.ClientWidth, plot.ClientHeight);
  plot.Place = {surface.OriginX(), surface.OriginY()};
  plot.A = state.A;
  plot.B = state.B;
  plot.Samples = state.Tables;
  canvas::CanvasPair canvas(surface.Canvas(), plot.Drawing);
  plot::DrawPlot(canvas, state.Tables, state.A, state.B, plot.Frame, style, &plot.Curve);
  plot.Complete = true;
}

// A canvas that hands every call on moved by (dx, dy).
class MovedCanvas : public canvas::Canvas {
 public:
  MovedCanvas(canvas::Canvas& to, int dx, int dy) : to_(to), dx_(dx), dy_(dy) {}
  void SetPenColor(canvas::TColor color) override { to_.SetPenColor(color); }
  void SetBrushColor(canvas::TColor color) override { to_.SetBrushColor(color); }
  void Rectangle(int x1, int y1, int x2, int y2) override { to_.Rectangle(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_); }
  void MoveTo(int x, int y) override { to_.MoveTo(x + dx_, y + dy_); }
  void LineTo(int x, int y) override { to_.LineTo(x + dx_, y + dy_); }
  void TextIn(int x1, int y1, int x2, int y2, std::string_view text, bool atStart) override {
    to_.TextIn(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, text, atStart);
  }

 private:
  canvas::Canvas& to_;
  int dx_, dy_;
};

}  // namespace

class WindowModel::Command {
 public:
  explicit Command(WindowModel& model) : model_(model) { ++model_.commands_; }
  ~Command() {
    if (--model_.commands_ == 0) model_.ShowChanges();
  }
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

 private:
  WindowModel& model_;
};

WindowModel::WindowModel() {
  boxes_[IndexOf(Box::YMin)].Visible = false;
  boxes_[IndexOf(Box::YMax)].Visible = false;
}

void WindowModel::SetText(Box box, const std::string& text) {
  BoxState& state = boxes_[IndexOf(box)];
  if (state.Text == text) return;
  // What the box's control keeps of it (a long text is cut short).
  std::string kept = rt::KeptInEditBox(text);
  if (kept == state.Text) return;  // the control would keep what it has
  const Command command(*this);
  state.Text = std::move(kept);
  toShow_[IndexOf(box)] = true;
  RunChangeRule(box);
}

void WindowModel::Typed(Box box, const std::string& text) {
  BoxState& state = boxes_[IndexOf(box)];
  if (state.Text == text) return;
  const Command command(*this);
  state.Text = text;  // the control shows it already
  if (box == Box::A || box == Box::B) intervalTyped_ = true;
  RunChangeRule(box);
}

void WindowModel::SetVisible(Box box, bool visible) {
  BoxState& state = boxes_[IndexOf(box)];
  if (state.Visible == visible) return;
  const Command command(*this);
  state.Visible = visible;
  toShow_[IndexOf(box)] = true;
}

void WindowModel::ShowChanges() {
  std::vector<BoxView> changed;
  for (Box box : kBoxes) {
    if (!std::exchange(toShow_[IndexOf(box)], false)) continue;
    const BoxState& state = boxes_[IndexOf(box)];
    changed.push_back({box, state.Text, state.Visible});
  }
  if (display_ && !changed.empty()) display_(changed);
}

void WindowModel::RunChangeRule(Box box) {
  if (!HasChangeRule(box)) return;
  trace_.End();
  for (Box result : kResultBoxes) SetVisible(result, false);
  const std::string choice = Text(Box::Choice);
  if (choice == "1" || choice == "2") SetCoefficientBoxesVisible(*this, true);
}

void WindowModel::Draw(PlotSurface& surface, std::string_view separator) {
  if (std::exchange(intervalTyped_, false)) zooms_.Clear();
  DrawWith(nullptr, surface, separator);
}

void WindowModel::DrawWith(const IntervalTexts* interval, PlotSurface& surface, std::string_view separator) {
  std::int32_t choice = 0;
  trace_.End();
  {
    const Command command(*this);
    if (interval) {
      SetText(Box::A, interval->A);
      SetText(Box::B, interval->B);
    }
    choice = ReadChoice(*this);
    ReadCoefficients(*this, choice, state_.Params, separator);
    ReadInterval(*this, state_, separator);
    state_.SampleCurve(choice);
    ShowResults(*this, state_, separator);
  }
  DrawOnSurface(surface, state_, choice, plot_, {gridShown_, std::string(separator)});
}

void WindowModel::Zoom(const IntervalTexts& interval, PlotSurface& surface, std::string_view separator) {
  if (std::exchange(intervalTyped_, false)) zooms_.Clear();
  zooms_.Push({Text(Box::A), Text(Box::B)});
  DrawWith(&interval, surface, separator);
}

bool WindowModel::ZoomBack(PlotSurface& surface, std::string_view separator) {
  if (!ZoomBackOn()) return false;
  const std::optional<IntervalTexts> before = zooms_.Pop();
  intervalTyped_ = false;  // what was typed gives way to what was there
  DrawWith(&*before, surface, separator);
  return true;
}

void WindowModel::SetGridShown(bool shown, PlotSurface& surface, std::string_view separator) {
  gridShown_ = shown;
  if (!plot_.Plotted()) return;
  // Where the plot lies in the content now, in the client coordinates of
  // this moment; drawn as it was, to its end or to the same fault.
  MovedCanvas moved(surface.Canvas(), plot_.Place.ShiftX(surface.OriginX()), plot_.Place.ShiftY(surface.OriginY()));
  canvas::Drawing drawing;
  canvas::CanvasPair canvas(moved, drawing);
  try {
    plot::DrawPlot(canvas, plot_.Samples, plot_.A, plot_.B, plot_.Frame, {shown, std::string(separator)});
  } catch (const rt::ArithmeticFault&) {
    // (the draw stopped there before, and its failure was shown then)
  }
  plot_.Drawing = std::move(drawing);
}

void WindowModel::Clear() {
  const Command command(*this);
  trace_.End();
  zooms_.Clear();
  intervalTyped_ = false;
  plot_.Clear();
  for (Box box : {Box::A, Box::B, Box::YMin, Box::XAtYMin, Box::YMax, Box::XAtYMax, Box::Choice, Box::P, Box::Q, Box::R,
                  Box::W, Box::L, Box::M})
    SetText(box, "");
}

}  // namespace model
