// The plot geometry and the operations it makes on a canvas.
#include "plot/Plot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Bits.h"
#include "RecordingCanvas.h"

namespace {

using curves::CurveState;
using rt::ArithmeticFault;
using rt::ExtReal;
using rt::FaultKind;
using testing_bits::Opaque;
using testing_bits::RowName;
using testing_bits::ThrownBy;
using testing_support::CanvasOp;
using testing_support::RecordingCanvas;

// The expected pixels below rest on this size. The plot area runs from 160 to 822 across and from
// 130 to 635 down, and the purple frame lies 2 pixels outside it on each side.
constexpr int kWidth = 827, kHeight = 645;  // Right 822, Bottom 635

CanvasOp Pen(canvas::TColor c) { return {CanvasOp::PenColor, c}; }
CanvasOp Brush(canvas::TColor c) { return {CanvasOp::BrushColor, c}; }
CanvasOp Rect(int x1, int y1, int x2, int y2) { return {CanvasOp::Rectangle, {}, x1, y1, x2, y2}; }
// The empty braces fill the colour, which stands before the coordinates in the aggregate and means
// nothing for a move.
CanvasOp Move(int x, int y) { return {CanvasOp::MoveTo, {}, x, y}; }
CanvasOp Line(int x, int y) { return {CanvasOp::LineTo, {}, x, y}; }

// Draws `s` as the draw command does, on the reference client area.
void Draw(const CurveState& s, RecordingCanvas& canvas) {
  plot::DrawPlot(canvas, s.Tables, s.A, s.B, plot::PlotFrameFor(kWidth, kHeight));
}

class Plot : public testing_bits::NumericTest {
 protected:
  // Params, A and B are stored before SampleCurve is called, because it is given just the curve
  // number.
  static CurveState Sampled(int choice, long double a, long double b,
                            curves::CurveParams params = {-1, 1, 0, 0, 1, 0}) {
    CurveState s;
    s.Params = params;
    s.A = testing_bits::R(Opaque(a));
    s.B = testing_bits::R(Opaque(b));
    s.SampleCurve(choice);
    return s;
  }

  // The operations from the first pen change to red up to the black pen.
  static std::vector<CanvasOp> Axes(const RecordingCanvas& canvas) {
    const auto& ops = canvas.ops();
    // The red pen is set even if no axis follows, so an empty result means that neither axis was
    // drawn. The pen change itself is left out of the result.
    auto red = std::find(ops.begin(), ops.end(), Pen(canvas::clRed));
    auto black = std::find(ops.begin(), ops.end(), Pen(canvas::clBlack));
    return {red + 1, black};
  }
};

struct PixelCase {
  friend void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  // The pixels that lo and hi map to. p1 may be the smaller one, as for ordinates, which grow
  // upwards while pixels grow downwards.
  int p0, p1;
  long double lo, hi, v;
  int expected;
};

class ScaleToPixel : public testing_bits::NumericTestWithParam<PixelCase> {};

// The first row gives 160 + 662 * 1 / 7.28 = 250.93, so 251. The ties 2.5, 3.5 and -2.5 must give
// 2, 4 and -2, which tells rounding to even from rounding away from zero or cutting off. Values
// outside lo to hi are not clamped.
TEST_P(ScaleToPixel, MapsLinearlyAndRoundsTiesToEven) {
  const PixelCase& c = GetParam();
  EXPECT_EQ(plot::ScaleToPixel(c.p0, c.p1, testing_bits::R(Opaque(c.lo)), testing_bits::R(Opaque(c.hi)),
                               testing_bits::R(Opaque(c.v))),
            c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleToPixel,
    ::testing::Values(PixelCase{"vertical_axis_of_default_interval", 160, 822, -1, 6.28L, 0, 251},
                      PixelCase{"two_and_a_half_to_two", 0, 5, 0, 2, 1, 2},
                      PixelCase{"three_and_a_half_to_four", 0, 7, 0, 2, 1, 4},
                      PixelCase{"minus_two_and_a_half_to_minus_two", 0, -5, 0, 2, 1, -2},
                      PixelCase{"lo_maps_to_p0", 10, 20, 0, 1, 0, 10}, PixelCase{"hi_maps_to_p1", 10, 20, 0, 1, 1, 20},
                      // 635 - 505 * 2/3 = 298.33
                      PixelCase{"downwards", 635, 130, -2, 1, 0, 298},
                      PixelCase{"extrapolates", 10, 20, 0, 1, 2, 30}),
    RowName());
// clang-format on

TEST_F(Plot, DefaultCurveOnTheReferenceClientArea) {
  const CurveState s = Sampled(1, -1, 6.28L);
  RecordingCanvas canvas;
  Draw(s, canvas);
  const auto& ops = canvas.ops();
  const std::vector<CanvasOp> head{Brush(canvas::clWhite), Pen(canvas::clPurple), Rect(158, 128, 824, 637),
                                   Pen(canvas::clRed),     Move(251, 130),        Line(251, 635),
                                   Move(160, 192),         Line(822, 192),        Pen(canvas::clBlack),
                                   Move(160, 635),         Line(162, 618),        Line(164, 600)};
  ASSERT_GE(ops.size(), head.size());
  EXPECT_EQ(std::vector<CanvasOp>(ops.begin(), ops.begin() + head.size()), head);
  // Nine operations come before the curve: brush, purple pen, frame, red pen, two for each axis
  // and the black pen. The curve has 301 samples, one move and 300 lines, each 662 / 300 = 2.21
  // pixels further right, hence 160, 162, 164.
  EXPECT_EQ(ops.size(), 9u + 301u);
  // The last sample lies exactly on the right edge, and its value rounds to the pixel row of the
  // horizontal axis.
  EXPECT_EQ(ops.back(), Line(822, 192));
}

TEST_F(Plot, CubeSumOnTheReferenceClientArea) {
  const CurveState s = Sampled(4, -1, 6.28L);
  RecordingCanvas canvas;
  Draw(s, canvas);
  EXPECT_EQ(Axes(canvas), (std::vector<CanvasOp>{Move(251, 130), Line(251, 635), Move(160, 383), Line(822, 383)}));
  EXPECT_EQ(canvas.ops()[9], Move(160, 493));
}

TEST_F(Plot, ExtremesMapToTopAndBottom) {
  const CurveState s = Sampled(4, -1, 6.28L);
  RecordingCanvas canvas;
  Draw(s, canvas);
  // Both start beyond any pixel of the plot, so the first point replaces them.
  int top = 1 << 30, bottom = -1;
  // Skips the nine operations before the curve. The vertical axis already runs from 130 to 635 and
  // would satisfy the checks without the curve, and the frame's 128 would spoil the minimum.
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

// Plot is already a test fixture, so only the parameter interface is added. TestWithParam would
// bring in a second testing::Test base.
class AxisPlacement : public Plot, public ::testing::WithParamInterface<AxisCase> {};

// Zero at the very edge of a range still gets its axis, as the rows with a or b equal to 0 show.
// For -150 to 150 zero is halfway, at 160 + 662 / 2 = 491.
TEST_P(AxisPlacement, AxesFallWhereZeroIs) {
  const AxisCase& c = GetParam();
  const CurveState s = Sampled(c.choice, c.a, c.b, c.params);
  RecordingCanvas canvas;
  Draw(s, canvas);
  EXPECT_EQ(Axes(canvas), c.axes);
}

// Curve 2 with p=q=0, r=1, w=0, L=1, M=0 is 1/x; with L=0, M=1 it is r.
// clang-format off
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
    RowName());
// clang-format on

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
  // The canvas lives outside the lambda, so what was drawn before the exception is still there to
  // compare.
  const std::optional<ArithmeticFault> fault = ThrownBy<ArithmeticFault>([&] { Draw(s, canvas); });
  ASSERT_TRUE(fault) << "no fault";
  // 0/0 is an invalid operation, a different fault from dividing a nonzero value by zero, so the
  // kind is checked as well.
  EXPECT_EQ(fault->kind(), FaultKind::InvalidOperation);
  EXPECT_STREQ(fault->what(), "Invalid floating point operation");
  EXPECT_EQ(canvas.ops(), c.drawn);
}

// The operations that come before the first division that can fail. Each fault row starts with
// them.
const std::vector<CanvasOp> kFrame{Brush(canvas::clWhite), Pen(canvas::clPurple), Rect(158, 128, 824, 637),
                                   Pen(canvas::clRed)};

// Works on a copy, so kFrame stays the same for the other rows. For the constant 3 over 1 to 2
// neither axis is drawn, so just the black pen follows the frame before the first ordinate faults.
std::vector<CanvasOp> FrameThen(std::vector<CanvasOp> more) {
  std::vector<CanvasOp> ops = kFrame;
  ops.insert(ops.end(), more.begin(), more.end());
  return ops;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFaults,
    ::testing::Values(
        // a = b = 0: the vertical axis itself is 0/0.
        FaultCase{"empty_interval_at_zero", 4, 0, 0, {}, kFrame},
        // a = b elsewhere: the first abscissa is 0/0.
        FaultCase{"empty_interval", 4, 1, 1, {}, FrameThen({Pen(canvas::clBlack)})},
        // A constant 0: the horizontal axis is 0/0.
        FaultCase{"constant_zero", 2, -1, 1, {0, 0, 0, 0, 0, 1}, FrameThen({Move(491, 130), Line(491, 635)})},
        // A constant 3: the first ordinate is 0/0.
        FaultCase{"constant", 2, 1, 2, {0, 0, 3, 0, 0, 1}, FrameThen({Pen(canvas::clBlack)})}),
    RowName());
// clang-format on

}  // namespace
