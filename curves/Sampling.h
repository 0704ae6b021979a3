// The sampling of the chosen curve into two 301-entry tables, with the
// smallest and largest ordinate and where each was found.
#pragma once

#include <array>
#include <cstdint>

#include "curves/Curves.h"

namespace curves {

inline constexpr int kSampleCount = 301;

// 1/300 as the nearest ExtReal: significand DA740DA740DA740E, biased
// exponent 3FF6, 0.35 ulp above the exact value. The step is the span
// times this constant, not the span divided by 300: the two differ in
// the last bit for many intervals.
inline constexpr rt::Raw InvSampleSpan = 0xDA740DA740DA740Ep-72L;

// What one sampling run produces, over either real type.
template <class Real>
struct SampleTables {
  Real XCur{};     // running abscissa; after a full run equals XSample[300]
  Real Step{};     // distance between neighbouring abscissae
  Real XAtYMin{};  // abscissa where YMin was found
  Real XAtYMax{};  // abscissa where YMax was found
  Real YMin{};     // smallest ordinate found
  Real YMax{};     // largest ordinate found
  std::array<Real, kSampleCount> XSample{};
  std::array<Real, kSampleCount> YSample{};
};

// The computation state of the window. Every field starts at zero and
// keeps its value from one draw to the next; the window model owns it.
struct CurveState {
  SampleTables<ExtReal> Tables;  // what the runs have stored so far
  ExtReal A;                     // start of the interval
  ExtReal B;                     // end of the interval
  CurveParams Params;

  // Samples curve `choice` (1 to 4) at 301 abscissae from A to B, read
  // from the fields above, into Tables. The first sample sets both
  // extremes and where they lie; later ones replace them only when
  // strictly smaller or larger. Any other choice evaluates nothing
  // and leaves YSample as it was, so the extremes are taken over the old
  // ordinates. A fault ends the run at the failing sample and propagates;
  // what was stored up to then stays (XSample[0..i], YSample[0..i-1],
  // extremes of samples 0..i-1).
  void SampleCurve(std::int32_t choice);
};

}  // namespace curves
