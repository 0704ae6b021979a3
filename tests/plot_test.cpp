// The plot geometry and the operations it makes on a canvas.
#include <gtest/gtest.h>

#include "Bits.h"
#include "plot/Plot.h"
#include "plot/RecordingCanvas.h"
#include "runtime/NumericEnvironment.h"

namespace {

using curves::CurveState;
using plot::CanvasOp;
using plot::RecordingCanvas;
using rt::ArithmeticFault;
using rt::ExtReal;
using rt::FaultKind;
using testing_bits::Opaque;

constexpr int kWidth = 827, kHeight = 645;  // Right 822, Bottom 635

CanvasOp Pen(plot::TColor c) { return {CanvasOp::PenColor, c}; }
CanvasOp Brush(plot::TColor c) { return {CanvasOp::BrushColor, c}; }
CanvasOp Rect(int x1, int y1, int x2, int y2) { return {CanvasOp::Rectangle, {}, x1, y1, x2, y2}; }
CanvasOp Move(int x, int y) { return {CanvasOp::MoveTo, {}, x, y}; }
CanvasOp Line(int x, int y) { return {CanvasOp::LineTo, {}, x, y}; }

class Plot : public ::testing::Test {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }

  static CurveState Sampled(int choice, long double a, long double b, curves::CurveParams params = {-1, 1, 0, 0, 1, 0}) {
    CurveState s;
    s.Params = params;
    s.A = Opaque(a);
    s.B = Opaque(b);
    s.SampleCurve(choice);
    return s;
  }

  // The operations from the first pen change to red up to the black pen.
  static std::vector<CanvasOp> Axes(const RecordingCanvas& canvas) {
    const auto& ops = canvas.ops();
    auto red = std::find(ops.begin(), ops.end(), Pen(plot::clRed));
    auto black = std::find(ops.begin(), ops.end(), Pen(plot::clBlack));
    return {red + 1, black};
  }
};

TEST(ScaleToPixel, MapsLinearlyAndRoundsTiesToEven) {
  rt::InitNumericEnvironment();
  const struct {
    int p0, p1;
    long double lo, hi, v;
    int expected;
  } cases[] = {
      {160, 822, -1, 6.28L, 0, 251},  // the vertical axis of the default interval
      {0, 5, 0, 2, 1, 2},             // 2.5 -> 2
      {0, 7, 0, 2, 1, 4},             // 3.5 -> 4
      {0, -5, 0, 2, 1, -2},           // -2.5 -> -2
      {10, 20, 0, 1, 0, 10},          // lo maps to p0
      {10, 20, 0, 1, 1, 20},          // hi maps to p1
      {635, 130, -2, 1, 0, 298},      // downwards: 635 - 505 * 2/3 = 298.33
      {10, 20, 0, 1, 2, 30},          // extrapolates
  };
  for (const auto& c : cases)
    EXPECT_EQ(plot::ScaleToPixel(c.p0, c.p1, Opaque(c.lo), Opaque(c.hi), Opaque(c.v)), c.expected)
        << c.p0 << " " << c.p1 << " " << c.v;
}

TEST_F(Plot, DefaultCurveOnTheReferenceClientArea) {
  const CurveState s = Sampled(1, -1, 6.28L);
  RecordingCanvas canvas;
  plot::DrawPlot(s, canvas, kWidth, kHeight);
  const auto& ops = canvas.ops();
  const std::vector<CanvasOp> head{Brush(plot::clWhite), Pen(plot::clPurple), Rect(158, 128, 824, 637),
                                   Pen(plot::clRed),     Move(251, 130),      Line(251, 635),
                                   Move(160, 192),       Line(822, 192),      Pen(plot::clBlack),
                                   Move(160, 635),       Line(162, 618),      Line(164, 600)};
  ASSERT_GE(ops.size(), head.size());
  EXPECT_EQ(std::vector<CanvasOp>(ops.begin(), ops.begin() + head.size()), head);
  EXPECT_EQ(ops.size(), 9u + 301u);
  EXPECT_EQ(ops.back(), Line(822, 192));
}

TEST_F(Plot, CubeSumOnTheReferenceClientArea) {
  const CurveState s = Sampled(4, -1, 6.28L);
  RecordingCanvas canvas;
  plot::DrawPlot(s, canvas, kWidth, kHeight);
  EXPECT_EQ(Axes(canvas), (std::vector<CanvasOp>{Move(251, 130), Line(251, 635), Move(160, 383), Line(822, 383)}));
  EXPECT_EQ(canvas.ops()[9], Move(160, 493));
}

TEST_F(Plot, ExtremesMapToTopAndBottom) {
  const CurveState s = Sampled(4, -1, 6.28L);
  RecordingCanvas canvas;
  plot::DrawPlot(s, canvas, kWidth, kHeight);
  int top = 1 << 30, bottom = -1;
  for (auto it = canvas.ops().begin() + 9; it != canvas.ops().end(); ++it) {
    top = std::min(top, it->y1);
    bottom = std::max(bottom, it->y1);
  }
  EXPECT_EQ(top, 130);
  EXPECT_EQ(bottom, 635);
}

struct AxisCase {
  friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int choice;
  long double a, b;
  curves::CurveParams params;
  std::vector<CanvasOp> axes;
};

class AxisPlacement : public Plot, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisPlacement, AxesFallWhereZeroIs) {
  const AxisCase& c = GetParam();
  const CurveState s = Sampled(c.choice, c.a, c.b, c.params);
  RecordingCanvas canvas;
  plot::DrawPlot(s, canvas, kWidth, kHeight);
  EXPECT_EQ(Axes(canvas), c.axes);
}

// Curve 2 with p=q=0, r=1, w=0, L=1, M=0 is 1/x; with L=0, M=1 it is r.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisPlacement,
    ::testing::Values(
        // a = 0 and an ordinate range [-1, 1]: vertical axis on Left.
        AxisCase{"a_zero", 4, 0, 6.28L, {}, {Move(160, 130), Line(160, 635), Move(160, 383), Line(822, 383)}},
        AxisCase{"b_zero", 4, -6.28L, 0, {}, {Move(822, 130), Line(822, 635), Move(160, 383), Line(822, 383)}},
        // x^2 over [-150, 150] is exactly 0 at sample 150: axis on Bottom.
        AxisCase{"ymin_zero", 2, -150, 150, {1, 0, 0, 0, 0, 1}, {Move(491, 130), Line(491, 635), Move(160, 635), Line(822, 635)}},
        AxisCase{"ymax_zero", 2, -150, 150, {-1, 0, 0, 0, 0, 1}, {Move(491, 130), Line(491, 635), Move(160, 130), Line(822, 130)}},
        // b < a never draws the vertical axis, even around 0.
        AxisCase{"reversed", 4, 1, -1, {}, {Move(160, 481), Line(822, 481)}},
        // Zero outside both ranges: no axis.
        AxisCase{"no_zero", 2, 1, 2, {0, 0, 1, 0, 1, 0}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

struct FaultCase {
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int choice;
  long double a, b;
  curves::CurveParams params;
  std::vector<CanvasOp> drawn;  // everything made before the fault
};

class PlotFaults : public Plot, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PlotFaults, StopWithInvalidOperationKeepingWhatWasDrawn) {
  const FaultCase& c = GetParam();
  const CurveState s = Sampled(c.choice, c.a, c.b, c.params);
  RecordingCanvas canvas;
  try {
    plot::DrawPlot(s, canvas, kWidth, kHeight);
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
    EXPECT_STREQ(fault.what(), "Invalid floating point operation");
  }
  EXPECT_EQ(canvas.ops(), c.drawn);
}

const std::vector<CanvasOp> kFrame{Brush(plot::clWhite), Pen(plot::clPurple), Rect(158, 128, 824, 637), Pen(plot::clRed)};

std::vector<CanvasOp> FrameThen(std::vector<CanvasOp> more) {
  std::vector<CanvasOp> ops = kFrame;
  ops.insert(ops.end(), more.begin(), more.end());
  return ops;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFaults,
    ::testing::Values(
        // a = b = 0: the vertical axis itself is 0/0.
        FaultCase{"empty_interval_at_zero", 4, 0, 0, {}, kFrame},
        // a = b elsewhere: the first abscissa is 0/0.
        FaultCase{"empty_interval", 4, 1, 1, {}, FrameThen({Pen(plot::clBlack)})},
        // A constant 0: the horizontal axis is 0/0.
        FaultCase{"constant_zero", 2, -1, 1, {0, 0, 0, 0, 0, 1}, FrameThen({Move(491, 130), Line(491, 635)})},
        // A constant 3: the first ordinate is 0/0.
        FaultCase{"constant", 2, 1, 2, {0, 0, 3, 0, 0, 1}, FrameThen({Pen(plot::clBlack)})}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Plot, BoxFollowsTheClientSize) {
  const plot::PlotBox box = plot::PlotBoxFor(1000, 700);
  EXPECT_EQ(box.Left, 160);
  EXPECT_EQ(box.Top, 130);
  EXPECT_EQ(box.Right, 995);
  EXPECT_EQ(box.Bottom, 690);
}

}  // namespace
