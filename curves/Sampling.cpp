// The whole run is first made on raw numbers into a scratch table,
// with one status read at the end, and copied into the state when no
// fault flag is up. Otherwise, or for a choice outside 1 to 4, the run is
// made again on the state itself with every operation checked, so a fault
// stops it at the right sample with exactly the state described in the
// header. Both runs compute the same bits.
#include "curves/Sampling.h"

#include <cstring>
#include <type_traits>

#include "runtime/Unit.h"

namespace curves {
namespace {

// The four formulas on raw numbers; only choices 1 to 4 get here.
struct RawCurve {
  std::int32_t choice;
  rt::Raw p, q, r, w, L, M;

  rt::Raw operator()(rt::Raw x, const rt::Raw& /*previous*/) const {
    switch (choice) {
      case 1: return formula::ExpTrig(p, q, r, w, L, M, x);
      case 2: return formula::Rational(p, q, r, w, L, M, x);
      case 3: return formula::Sinc(x);
      default: return formula::CubeSum(x);
    }
  }
};

// The checked curve routines; any other choice stores nothing.
struct CheckedCurve {
  std::int32_t choice;
  const CurveParams& c;

  ExtReal operator()(ExtReal x, const ExtReal& previous) const {
    switch (choice) {
      case 1: return ExpTrigCurve(c.p, c.q, c.r, c.w, c.L, c.M, x);
      case 2: return RationalCurve(c.p, c.q, c.r, c.w, c.L, c.M, x);
      case 3: return SincCurve(x);
      case 4: return CubeSumCurve(x);
      default: return previous;  // nothing evaluated: the old ordinate stays
    }
  }
};

template <class Real, class Curve>
void Run(SampleTables<Real>& s, Real a, Real b, const Curve& curve) {
  // What the extremes hold until the first sample sets them (a fault in
  // the step or at the first sample leaves them so).
  s.YMin = Real(1e10L);
  s.YMax = Real(-1e10L);
  s.XAtYMin = Real(1e10L);
  s.XAtYMax = Real(-1e10L);

  s.Step = (b - a) * Real(InvSampleSpan);
  s.XCur = a - s.Step;

  // The running values live in locals while the loop runs and reach the
  // tables when it ends, by return or by a fault.
  Real xCur = s.XCur, yMin = s.YMin, yMax = s.YMax, xAtYMin = s.XAtYMin, xAtYMax = s.XAtYMax;
  const auto store = [&s](Real x, Real lo, Real hi, Real xLo, Real xHi) {
    s.XCur = x;
    s.YMin = lo;
    s.YMax = hi;
    s.XAtYMin = xLo;
    s.XAtYMax = xHi;
  };
  const Real step = s.Step;
  try {
    // The first sample is both extremes, whatever its value: they are
    // always values of the curve at abscissae of the table.
    xCur = xCur + step;
    s.XSample[0] = xCur;
    const Real first = curve(xCur, s.YSample[0]);
    s.YSample[0] = first;
    yMin = yMax = first;
    xAtYMin = xAtYMax = xCur;
    for (std::uint16_t i = 1; i < kSampleCount; ++i) {
      xCur = xCur + step;
      s.XSample[i] = xCur;
      const Real y = curve(xCur, s.YSample[i]);
      s.YSample[i] = y;
      // Strict tests: among equal ordinates the first wins; a sample may
      // update both extremes.
      if (y < yMin) {
        yMin = y;
        xAtYMin = xCur;
      }
      if (y > yMax) {
        yMax = y;
        xAtYMax = xCur;
      }
    }
  } catch (...) {
    store(xCur, yMin, yMax, xAtYMin, xAtYMax);
    throw;
  }
  store(xCur, yMin, yMax, xAtYMin, xAtYMax);
}

// ExtReal holds exactly a raw number, so the tables copy as bytes (an
// element-wise copy would load and store every value through the x87).
void Copy(const SampleTables<rt::Raw>& from, SampleTables<ExtReal>& to) {
  static_assert(std::is_trivially_copyable_v<ExtReal> && sizeof(ExtReal) == sizeof(rt::Raw));
  static_assert(sizeof from == sizeof to);
  std::memcpy(static_cast<void*>(&to), &from, sizeof to);
}

}  // namespace

void CurveState::SampleCurve(std::int32_t choice) {
  if (choice >= 1 && choice <= kFamilyCount) {
    SampleTables<rt::Raw> scratch;
    const CurveParams& c = Params;
    Run(scratch, A.value(), B.value(),
        RawCurve{choice, c.p.value(), c.q.value(), c.r.value(), c.w.value(), c.L.value(), c.M.value()});
    if (!(rt::unit::StatusAfterStores(scratch) & rt::unit::kFaultFlags)) [[likely]] {
      Copy(scratch, Tables);
      return;
    }
    rt::unit::ClearFlags();
  }
  Run<ExtReal>(Tables, A, B, CheckedCurve{choice, Params});
}

}  // namespace curves
