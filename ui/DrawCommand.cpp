#include "ui/DrawCommand.h"

#include <array>
#include <cstdint>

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

void SetCoefficientBoxesVisible(DrawView& view, bool visible) {
  for (const CoefficientEntry& c : kCoefficients) view.SetVisible(c.Field, visible);
}

// The choice: its text compared in plain character-code order
// with "1" and "4" and replaced when outside, then its integer value. A
// value above 4 ("10" passes the comparison) is brought back to 4 rather
// than plotting the ordinates of an earlier draw.
std::int32_t ReadChoice(DrawView& view) {
  const std::string text = view.Text(Box::Choice);
  if (text < "1")
    view.SetText(Box::Choice, "1");
  else if (text > "4")
    view.SetText(Box::Choice, "4");
  const std::int32_t choice = rt::IntegerFromText(view.Text(Box::Choice));
  if (choice <= 4) return choice;
  view.SetText(Box::Choice, "4");
  return 4;
}

// The coefficients: for families 1 and 2 the boxes are shown, empty ones
// get their defaults, and each value is stored right after its own
// conversion. Families 3 and 4 hide the boxes and keep texts and values.
void ReadCoefficients(DrawView& view, std::int32_t choice, curves::CurveParams& params, std::string_view separator) {
  if (choice != 1 && choice != 2) {
    SetCoefficientBoxesVisible(view, false);
    return;
  }
  SetCoefficientBoxesVisible(view, true);
  for (const CoefficientEntry& c : kCoefficients)
    if (view.Text(c.Field).empty()) view.SetText(c.Field, std::string(c.DefaultText));
  for (std::size_t i = 0; i < kCoefficients.size(); ++i)
    params.*kCoefficientValues[i] = rt::RealFromText(view.Text(kCoefficients[i].Field), separator);
}

// The interval: empty ends get their defaults (which runs the boxes'
// change rules), then a and b are converted. b's default is written
// with this locale's separator so that it always converts.
void ReadInterval(DrawView& view, curves::CurveState& state, std::string_view separator) {
  if (view.Text(Box::A).empty()) view.SetText(Box::A, std::string(kDefaultA));
  if (view.Text(Box::B).empty()) view.SetText(Box::B, DefaultB(separator));
  state.A = rt::RealFromText(view.Text(Box::A), separator);
  state.B = rt::RealFromText(view.Text(Box::B), separator);
}

// The results: the four boxes are shown, then filled: the extremes and
// the abscissae where they were found.
void ShowResults(DrawView& view, const curves::CurveState& state, std::string_view separator) {
  for (Box box : kResultBoxes) view.SetVisible(box, true);
  view.SetText(Box::YMin, rt::ResultText(state.Tables.YMin, separator));
  view.SetText(Box::YMax, rt::ResultText(state.Tables.YMax, separator));
  view.SetText(Box::XAtYMin, rt::ResultText(state.Tables.XAtYMin, separator));
  view.SetText(Box::XAtYMax, rt::ResultText(state.Tables.XAtYMax, separator));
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

// The plot on the view's canvas at the client size of this
// moment, kept in `plot` with the samples it came from.
void DrawOnView(DrawView& view, const curves::CurveState& state, std::int32_t choice, PlotRecord& plot) {
  plot.Clear();
  plot.Choice = choice;
  plot.ClientWidth = view.ClientWidth();
  plot.ClientHeight = view.ClientHeight();
  plot.Frame = plot::PlotFrameFor(plot.ClientWidth, plot.ClientHeight);
  plot.OriginX = view.OriginX();
  plot.OriginY = view.OriginY();
  plot.A = state.A;
  plot.B = state.B;
  plot.Samples = state.Tables;
  BothCanvases canvas(view.Canvas(), plot.Drawing);
  plot::DrawPlot(canvas, state.Tables, state.A, state.B, plot.Frame);
  plot.Complete = true;
}

}  // namespace

void RunDrawCommand(DrawView& view, curves::CurveState& state, std::string_view separator, PlotRecord& plot) {
  const std::int32_t choice = ReadChoice(view);
  ReadCoefficients(view, choice, state.Params, separator);
  ReadInterval(view, state, separator);
  state.SampleCurve(choice);
  ShowResults(view, state, separator);
  DrawOnView(view, state, choice, plot);
}

void BoxChanged(DrawView& view, Box box) {
  if (!HasChangeRule(box)) return;
  for (Box result : kResultBoxes) view.SetVisible(result, false);
  const std::string choice = view.Text(Box::Choice);
  if (choice == "1" || choice == "2") SetCoefficientBoxesVisible(view, true);
}

}  // namespace ui
