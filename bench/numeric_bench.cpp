// Sampling and drawing, against a plain unchecked loop that computes the
// same values without any fault detection.
#include <benchmark/benchmark.h>

#include <vector>

#include "canvas/Canvas.h"
#include "curves/Sampling.h"
#include "plot/Plot.h"
#include "runtime/NumberText.h"
#include "runtime/NumericEnvironment.h"

namespace {

curves::CurveState DefaultState() {
  curves::CurveState s;
  s.Params = {-1, 1, 0, 0, 1, 0};
  s.A = -1;
  s.B = rt::RealFromText("6.28", ".");
  return s;
}

void BM_SampleCurve(benchmark::State& bench) {
  rt::InitNumericEnvironment();
  const auto choice = static_cast<std::int32_t>(bench.range(0));
  curves::CurveState s = DefaultState();
  for (auto _ : bench) {
    s.SampleCurve(choice);
    benchmark::DoNotOptimize(s.Tables.YSample);
  }
}
BENCHMARK(BM_SampleCurve)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The same 301 values in raw numbers: no flag clearing, no status read.
void BM_UncheckedLoop(benchmark::State& bench) {
  rt::InitNumericEnvironment();
  const int choice = static_cast<int>(bench.range(0));
  // Hidden from the compiler so that it cannot fold the coefficients
  // into the formulas (1*x to x and the like), which the checked code
  // never sees either.
  rt::Raw in[] = {-1, 1, 0, 0, 1, 0, -1, rt::RealFromText("6.28", ".").value()};
  benchmark::DoNotOptimize(in);
  const rt::Raw p = in[0], q = in[1], r = in[2], w = in[3], L = in[4], M = in[5], a = in[6], b = in[7];
  rt::Raw xs[curves::kSampleCount], ys[curves::kSampleCount];
  for (auto _ : bench) {
    const rt::Raw step = (b - a) * curves::InvSampleSpan;
    rt::Raw x = a - step, lo = 0, hi = 0, xlo = 0, xhi = 0;
    for (int i = 0; i < curves::kSampleCount; ++i) {
      x = x + step;
      xs[i] = x;
      rt::Raw y = 0;
      switch (choice) {
        case 1: y = curves::formula::ExpTrig(p, q, r, w, L, M, x); break;
        case 2: y = curves::formula::Rational(p, q, r, w, L, M, x); break;
        case 3: y = curves::formula::Sinc(x); break;
        default: y = curves::formula::CubeSum(x); break;
      }
      ys[i] = y;
      if (i == 0) {  // the first sample is both extremes
        lo = hi = y;
        xlo = xhi = x;
      }
      if (y < lo) lo = y, xlo = x;
      if (y > hi) hi = y, xhi = x;
    }
    benchmark::DoNotOptimize(xs);
    benchmark::DoNotOptimize(ys);
    benchmark::DoNotOptimize(lo);
    benchmark::DoNotOptimize(hi);
    benchmark::DoNotOptimize(xlo);
    benchmark::DoNotOptimize(xhi);
  }
}
BENCHMARK(BM_UncheckedLoop)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// Keeps every operation, as a canvas that records them would.
class OpsCanvas : public canvas::Canvas {
 public:
  struct Op {
    int kind, x, y, x2, y2;
  };
  void SetPenColor(canvas::TColor c) override { ops.push_back({0, c.r, c.g, c.b, 0}); }
  void SetBrushColor(canvas::TColor c) override { ops.push_back({1, c.r, c.g, c.b, 0}); }
  void Rectangle(int x1, int y1, int x2, int y2) override { ops.push_back({2, x1, y1, x2, y2}); }
  void MoveTo(int x, int y) override { ops.push_back({3, x, y, 0, 0}); }
  void LineTo(int x, int y) override { ops.push_back({4, x, y, 0, 0}); }
  void TextIn(int x1, int y1, int x2, int y2, std::string_view, bool) override { ops.push_back({5, x1, y1, x2, y2}); }
  std::vector<Op> ops;
};

void BM_DrawPlot(benchmark::State& bench) {
  rt::InitNumericEnvironment();
  curves::CurveState s = DefaultState();
  s.SampleCurve(1);
  OpsCanvas canvas;
  for (auto _ : bench) {
    canvas.ops.clear();
    plot::DrawPlot(canvas, s.Tables, s.A, s.B, plot::PlotFrameFor(827, 645));
    benchmark::DoNotOptimize(canvas.ops.data());
  }
}
BENCHMARK(BM_DrawPlot)->Unit(benchmark::kMicrosecond);

}  // namespace
