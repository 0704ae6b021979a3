#include "ui/DrawCommand.h"

#include <array>
#include <cstdint>

#include "plot/Plot.h"
#include "runtime/NumberText.h"
#include "ui/Catalogue.h"

namespace ui {
namespace {

using rt::ExtReal;

// The coefficient boxes and the values they fill, in the catalogue's order
// p, q, r, w, L, M.
struct Coefficient {
  Box box;
  ExtReal curves::CurveParams::*value;
};
constexpr std::array<Coefficient, kCoefficients.size()> kCoefficientBoxes{{{Box::Edit8, &curves::CurveParams::p},
                                                                           {Box::Edit9, &curves::CurveParams::q},
                                                                           {Box::Edit10, &curves::CurveParams::r},
                                                                           {Box::Edit11, &curves::CurveParams::w},
                                                                           {Box::Edit12, &curves::CurveParams::L},
                                                                           {Box::Edit13, &curves::CurveParams::M}}};

constexpr std::array<Box, 4> kResultBoxes{Box::Edit3, Box::Edit4, Box::Edit6, Box::Edit7};

void SetCoefficientBoxesVisible(DrawView& view, bool visible) {
  for (const Coefficient& c : kCoefficientBoxes) view.SetVisible(c.box, visible);
}

// The choice: its text compared in plain character-code order
// with "1" and "4" and replaced when outside, then its integer value. A
// value above 4 ("10" passes the comparison) is brought back to 4 rather
// than plotting the ordinates of an earlier draw.
std::int32_t ReadChoice(DrawView& view) {
  const std::string text = view.Text(Box::Edit5);
  if (text < "1")
    view.SetText(Box::Edit5, "1");
  else if (text > "4")
    view.SetText(Box::Edit5, "4");
  const std::int32_t choice = rt::IntegerFromText(view.Text(Box::Edit5));
  if (choice <= 4) return choice;
  view.SetText(Box::Edit5, "4");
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
  for (std::size_t i = 0; i < kCoefficientBoxes.size(); ++i)
    if (view.Text(kCoefficientBoxes[i].box).empty())
      view.SetText(kCoefficientBoxes[i].box, std::string(kCoefficients[i].DefaultText));
  for (const Coefficient& c : kCoefficientBoxes) params.*c.value = rt::RealFromText(view.Text(c.box), separator);
}

// The interval: empty ends get their defaults (which runs the boxes'
// change handlers), then a and b are converted. b's default is written
// with this locale's separator so that it always converts.
void ReadInterval(DrawView& view, curves::CurveState& state, std::string_view separator) {
  if (view.Text(Box::Edit1).empty()) view.SetText(Box::Edit1, std::string(kDefaultA));
  if (view.Text(Box::Edit2).empty()) view.SetText(Box::Edit2, DefaultB(separator));
  state.A = rt::RealFromText(view.Text(Box::Edit1), separator);
  state.B = rt::RealFromText(view.Text(Box::Edit2), separator);
}

// The results: the four boxes are shown, then filled: the extremes and
// the abscissae where they were found.
void ShowResults(DrawView& view, const curves::CurveState& state, std::string_view separator) {
  for (Box box : kResultBoxes) view.SetVisible(box, true);
  view.SetText(Box::Edit3, rt::ResultText(state.Tables.YMin, separator));
  view.SetText(Box::Edit4, rt::ResultText(state.Tables.YMax, separator));
  view.SetText(Box::Edit7, rt::ResultText(state.Tables.XAtYMin, separator));
  view.SetText(Box::Edit6, rt::ResultText(state.Tables.XAtYMax, separator));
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

void IntervalChanged(DrawView& view) {
  for (Box box : kResultBoxes) view.SetVisible(box, false);
  const std::string choice = view.Text(Box::Edit5);
  if (choice == "1" || choice == "2") SetCoefficientBoxesVisible(view, true);
}

}  // namespace ui
