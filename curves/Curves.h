// The four curve families. Pure functions of their arguments: no state,
// no checks of their own; a fault of the numeric environment leaves the
// routine as ArithmeticFault at the first faulting operation.
#pragma once

#include "runtime/Elementary.h"
#include "runtime/ExtReal.h"

namespace curves {

using rt::ExtReal;

// The families are chosen by number, 1 to kFamilyCount.
inline constexpr int kFamilyCount = 4;

// The coefficients of families 1 and 2, always in this order.
struct CurveParams {
  ExtReal p, q, r, w, L, M;
};

// 1: exp(p*x) * (L*sin(q*x) + M*cos(r*x) + w)
ExtReal ExpTrigCurve(ExtReal p, ExtReal q, ExtReal r, ExtReal w, ExtReal L, ExtReal M, ExtReal x);
// 2: (p*x^2 + q*x + r) / (w*x^2 + L*x + M)
ExtReal RationalCurve(ExtReal p, ExtReal q, ExtReal r, ExtReal w, ExtReal L, ExtReal M, ExtReal x);
// 3: sin(x) / x, with no limit value at 0
ExtReal SincCurve(ExtReal x);
// 4: cos^3(x) + sin^3(x)
ExtReal CubeSumCurve(ExtReal x);

// Curve `choice` (1 to kFamilyCount) at x, with the coefficients of
// families 1 and 2: the routine the sampling calls, checked.
ExtReal CurveAt(int choice, const CurveParams& c, ExtReal x);

// The formulas themselves, on any real type with the elementary functions
// of runtime/Elementary.h. The order of operations is part of the
// definition: another order changes the last bits.
namespace formula {

using rt::Cos;
using rt::Exp;
using rt::Sin;

template <class Real>
inline Real ExpTrig(Real p, Real q, Real r, Real w, Real L, Real M, Real x) {
  const Real t = Exp(p * x);
  const Real u = Sin(q * x) * L;
  const Real v = Cos(r * x) * M;
  return ((v + u) + w) * t;
}

template <class Real>
inline Real Rational(Real p, Real q, Real r, Real w, Real L, Real M, Real x) {
  const Real n = ((p * x) * x + q * x) + r;
  const Real d = ((w * x) * x + L * x) + M;
  return n / d;
}

template <class Real>
inline Real Sinc(Real x) {
  return Sin(x) / x;
}

template <class Real>
inline Real CubeSum(Real x) {
  const Real s = Sin(x);
  const Real s3 = s * (s * s);
  const Real c = Cos(x);
  const Real c3 = c * (c * c);
  return c3 + s3;
}

}  // namespace formula
}  // namespace curves
