// Each routine runs its formula on raw numbers with one status read
// at the end; only when a fault flag is up does it run the formula again,
// operation by operation checked, to throw the first fault with its kind.
#include "curves/Curves.h"

#include "runtime/Checked.h"

namespace curves {

using rt::EvaluateChecked;

ExtReal ExpTrigCurve(ExtReal p, ExtReal q, ExtReal r, ExtReal w, ExtReal L, ExtReal M, ExtReal x) {
  return EvaluateChecked(
      [&] { return formula::ExpTrig(p.value(), q.value(), r.value(), w.value(), L.value(), M.value(), x.value()); },
      [&] { return formula::ExpTrig(p, q, r, w, L, M, x); });
}

ExtReal RationalCurve(ExtReal p, ExtReal q, ExtReal r, ExtReal w, ExtReal L, ExtReal M, ExtReal x) {
  return EvaluateChecked(
      [&] { return formula::Rational(p.value(), q.value(), r.value(), w.value(), L.value(), M.value(), x.value()); },
      [&] { return formula::Rational(p, q, r, w, L, M, x); });
}

ExtReal SincCurve(ExtReal x) {
  return EvaluateChecked([&] { return formula::Sinc(x.value()); }, [&] { return formula::Sinc(x); });
}

ExtReal CubeSumCurve(ExtReal x) {
  return EvaluateChecked([&] { return formula::CubeSum(x.value()); }, [&] { return formula::CubeSum(x); });
}

ExtReal CurveAt(int choice, const CurveParams& c, ExtReal x) {
  switch (choice) {
    case 1: return ExpTrigCurve(c.p, c.q, c.r, c.w, c.L, c.M, x);
    case 2: return RationalCurve(c.p, c.q, c.r, c.w, c.L, c.M, x);
    case 3: return SincCurve(x);
    default: return CubeSumCurve(x);
  }
}

}  // namespace curves
