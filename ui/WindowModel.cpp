#include "ui/WindowModel.h"

#include <array>
#include <cstdint>
#include <utility>

#include "plot/Plot.h"
#include "runtime/NumberText.h"
#include "ui/Catalogue.h"

namespace ui {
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

// The choice: its text compared in plain character-code order
// with "1" and "4" and replaced when outside, then its integer value. A
// value above 4 ("10" passes the comparison) is brought back to 4 rather
// than plotting the ordinates of an earlier draw.
std::int32_t ReadChoice(WindowModel& model) {
  const std::string text = model.Text(Box::Choice);
  if (text < "1")
    model.SetText(Box::Choice, "1");
  else if (text > "4")
    model.SetText(Box::Choice, "4");
  const std::int32_t choice = rt::IntegerFromText(model.Text(Box::Choice));
  if (choice <= 4) return choice;
  model.SetText(Box::Choice, "4");
  return 4;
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

// Hands every call on to two canvases.
class BothCanvases : public canvas::Canvas {
 public:
  BothCanvases(canvas::Canvas& first, canvas::Canvas& second) : first_(first), second_(second) {}
  void SetPenColor(canvas::TColor color) override {
    first_.SetPenColor(color);
    second_.SetPenColor(color);
  }
  void SetBrushColor(canvas::TColor color) override {
    first_.SetBrushColor(color);
    second_.SetBrushColor(color);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    first_.Rectangle(x1, y1, x2, y2);
    second_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(int x, int y) override {
    first_.MoveTo(x, y);
    second_.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    first_.LineTo(x, y);
    second_.LineTo(x, y);
  }

 private:
  canvas::Canvas& first_;
  canvas::Canvas& second_;
};

// The plot on the surface at the client size of this moment, kept in
// `plot` with the samples it came from.
void DrawOnSurface(PlotSurface& surface, const curves::CurveState& state, std::int32_t choice, PlotRecord& plot) {
  plot.Clear();
  plot.Choice = choice;
  plot.ClientWidth = surface.ClientWidth();
  plot.ClientHeight = surface.ClientHeight();
  plot.Frame = plot::PlotFrameFor(plot.ClientWidth, plot.ClientHeight);
  plot.OriginX = surface.OriginX();
  plot.OriginY = surface.OriginY();
  plot.A = state.A;
  plot.B = state.B;
  plot.Samples = state.Tables;
  BothCanvases canvas(surface.Canvas(), plot.Drawing);
  plot::DrawPlot(canvas, state.Tables, state.A, state.B, plot.Frame);
  plot.Complete = true;
}

// Draws nowhere.
class NoCanvas : public canvas::Canvas {
 public:
  void SetPenColor(canvas::TColor) override {}
  void SetBrushColor(canvas::TColor) override {}
  void Rectangle(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
};

}  // namespace

canvas::Canvas& UnseenSurface::Canvas() {
  static NoCanvas nowhere;
  return nowhere;
}

WindowModel::WindowModel() {
  boxes_[IndexOf(Box::YMin)].Visible = false;
  boxes_[IndexOf(Box::YMax)].Visible = false;
}

void WindowModel::SetText(Box box, const std::string& text) {
  BoxState& state = boxes_[IndexOf(box)];
  if (state.Text == text) return;
  std::string kept = display_ ? display_->ShowText(box, text) : text;
  if (kept == state.Text) return;  // the control kept what it had
  state.Text = std::move(kept);
  Changed(box);
}

void WindowModel::Typed(Box box, const std::string& text) {
  BoxState& state = boxes_[IndexOf(box)];
  if (state.Text == text) return;
  state.Text = text;
  Changed(box);
}

void WindowModel::SetVisible(Box box, bool visible) {
  BoxState& state = boxes_[IndexOf(box)];
  if (state.Visible == visible) return;
  state.Visible = visible;
  if (display_) display_->ShowBox(box, visible);
}

void WindowModel::Changed(Box box) {
  if (!HasChangeRule(box)) return;
  for (Box result : kResultBoxes) SetVisible(result, false);
  const std::string choice = Text(Box::Choice);
  if (choice == "1" || choice == "2") SetCoefficientBoxesVisible(*this, true);
}

void WindowModel::Draw(PlotSurface& surface, std::string_view separator) {
  const std::int32_t choice = ReadChoice(*this);
  ReadCoefficients(*this, choice, state_.Params, separator);
  ReadInterval(*this, state_, separator);
  state_.SampleCurve(choice);
  ShowResults(*this, state_, separator);
  DrawOnSurface(surface, state_, choice, plot_);
}

void WindowModel::Clear() {
  plot_.Clear();
  for (Box box : {Box::A, Box::B, Box::YMin, Box::XAtYMin, Box::YMax, Box::XAtYMax, Box::Choice, Box::P, Box::Q, Box::R,
                  Box::W, Box::L, Box::M})
    SetText(box, "");
}

}  // namespace ui
