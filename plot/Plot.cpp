#include "plot/Plot.h"

#include "plot/Grid.h"
#include "runtime/Checked.h"
#include "runtime/Elementary.h"

namespace plot {

using canvas::clBlack;
using canvas::clPurple;
using canvas::clRed;
using canvas::clWhite;

namespace {

// d := p1 - p0 as a 32-bit integer, then t := (d * (v - lo)) / (hi - lo),
// rounded to 32 bits by the control word (nearest, ties to even).
template <class Real>
std::int32_t ScaledOffset(std::int32_t d, Real lo, Real hi, Real v) {
  const Real t = (Real(rt::Raw(d)) * (v - lo)) / (hi - lo);
  return rt::RoundToInt32(t);
}

}  // namespace

std::int32_t ScaleToPixel(std::int32_t p0, std::int32_t p1, ExtReal lo, ExtReal hi, ExtReal v) {
  const std::int32_t d = p1 - p0;
  return p0 + rt::EvaluateChecked([&] { return ScaledOffset(d, lo.value(), hi.value(), v.value()); },
                                  [&] { return ScaledOffset(d, lo, hi, v); });
}

void DrawPlot(canvas::Canvas& canvas, const curves::SampleTables<ExtReal>& samples, ExtReal a, ExtReal b,
              const PlotFrame& frame, const PlotStyle& style, CurveDrawn* drawn) {
  if (drawn) *drawn = {};
  canvas.SetBrushColor(clWhite);
  const canvas::PixelRect& box = frame.Box;

  canvas.SetPenColor(clPurple);
  canvas.Rectangle(frame.Outline.Left, frame.Outline.Top, frame.Outline.Right, frame.Outline.Bottom);
  if (style.Grid) DrawGrid(canvas, samples, a, b, frame, style.Separator);

  canvas.SetPenColor(clRed);
  const ExtReal zero = 0.0L;
  // a and b in their own order: for b < a there is no vertical axis.
  if (a <= zero && b >= zero) {
    const std::int32_t xs = ScaleToPixel(box.Left, box.Right, a, b, zero);
    canvas.MoveTo(xs, box.Top);
    canvas.LineTo(xs, box.Bottom);
  }
  if (samples.YMin <= zero && samples.YMax >= zero) {
    const std::int32_t ys = ScaleToPixel(box.Bottom, box.Top, samples.YMin, samples.YMax, zero);
    canvas.MoveTo(box.Left, ys);
    canvas.LineTo(box.Right, ys);
  }

  canvas.SetPenColor(clBlack);
  for (int i = 0; i < curves::kSampleCount; ++i) {
    const std::int32_t px = ScaleToPixel(box.Left, box.Right, a, b, samples.XSample[i]);
    const std::int32_t py = ScaleToPixel(box.Bottom, box.Top, samples.YMin, samples.YMax, samples.YSample[i]);
    if (i == 0) {
      canvas.MoveTo(px, py);
    } else {
      canvas.LineTo(px, py);
      if (drawn) drawn->Samples = i + 1;
    }
  }
}

}  // namespace plot
