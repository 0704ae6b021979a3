// The plot's grid, shown on demand: tick marks at round values along the
// plot box's left and bottom edges, their numbers, and a light grid. It is
// drawn over the white box and under the axes and the curve, so that the
// frame, the axes and the curve keep their pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "canvas/Canvas.h"
#include "curves/Sampling.h"
#include "plot/Frame.h"

namespace plot {

struct Tick {
  rt::Raw Value = 0;
  std::string Text;
  friend bool operator==(const Tick&, const Tick&) = default;
};

// The ticks of the range from `lo` to `hi` (either order): the multiples
// within it of one step, 1, 2 or 5 times a power of ten, the smallest that
// gives at most `most` (4 or more where a span has them); each text with
// the fewest significant digits that tell the ticks apart, as a person
// writes them (rt::ReadableText), `separator` as the decimal separator.
// None where the span is empty, not finite, or finer than the values can
// tell apart.
inline constexpr int kMostTicks = 10;
// Where at most kMostTicks leave fewer than kFewestNumbers numbered on an
// axis, a finer step of up to kMostFinerTicks.
inline constexpr int kFewestNumbers = 4, kMostFinerTicks = 12;
std::vector<Tick> GridTicks(rt::Raw lo, rt::Raw hi, std::string_view separator, int most = kMostTicks);

// The grid of the samples over [a, b] in `frame`: a light grid line and a
// tick mark at each tick, with its number beside its line, never on it:
// the ordinates' just above theirs along the left edge, the abscissae's
// just right of theirs along the bottom (an end's on the other side where
// that one would run past the box), each on a white backing, a gap from
// the tick mark. A number is moved to the other side of its line, or left
// out, where the curve or an axis (drawn after it) would cross it or it
// would run into another number.
void DrawGrid(canvas::Canvas& canvas, const curves::SampleTables<rt::ExtReal>& samples, rt::ExtReal a, rt::ExtReal b,
              const PlotFrame& frame, std::string_view separator);

// The grid's colours.
inline constexpr canvas::TColor kGridColor{221, 221, 221}, kTickColor{128, 128, 128}, kNumberColor{51, 51, 51};

}  // namespace plot
