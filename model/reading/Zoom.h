// Choosing the interval on the plot: the texts of a span's ends, a span
// scaled around a point, and the intervals to go back to. A zoom is "set
// a and b, then DISEGNA"; this is what it sets them to.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "model/reading/PlotRecord.h"

namespace model {

// The texts of a and b.
struct IntervalTexts {
  std::string A, B;
  friend bool operator==(const IntervalTexts&, const IntervalTexts&) = default;
};

// The interval between the pixel columns `x0` and `x1` of the plot (client
// coordinates of its draw; either order, each held at the plot box's
// edge), each end the shortest text within the column under it. The ends
// keep the plot's direction: a is the end at the column nearer a's side.
// None where nothing is plotted or the columns are fewer than 3 apart.
std::optional<IntervalTexts> SpanTexts(const PlotRecord& plot, int x0, int x1, std::string_view separator);

// The plot's interval scaled by `factor` around the abscissa `centre`,
// each end the shortest text within half a pixel column of the plot it
// will give. None where nothing is plotted or the new ends are not finite.
std::optional<IntervalTexts> ZoomedTexts(const PlotRecord& plot, rt::Raw centre, rt::Raw factor,
                                         std::string_view separator);

// The plot's interval moved by `offset` (both ends), each end the shortest
// text within half a pixel column of the plot it will give. None where
// nothing is plotted or the new ends are not finite.
std::optional<IntervalTexts> ShiftedTexts(const PlotRecord& plot, rt::Raw offset, std::string_view separator);
// A move by `columns` of the plot's pixel columns: a drag to the right by
// them moves the interval that much to the left (the curve follows the
// pointer); fewer than 3 columns are none. "Sposta a sinistra" and "a destra" move it a tenth of its span.
std::optional<IntervalTexts> DraggedTexts(const PlotRecord& plot, int columns, std::string_view separator);
inline constexpr rt::Raw kMoveFraction = 0xC.CCCCCCCCCCCCCCDp-7L;  // 0.1
std::optional<IntervalTexts> StepTexts(const PlotRecord& plot, int direction, std::string_view separator);

// The abscissa under the client column `x` of the plot (held at the plot
// box's edges); none where nothing is plotted.
std::optional<rt::Raw> AbscissaAt(const PlotRecord& plot, int x);

// A notch of the wheel (120 units, as the window systems count it) away
// from the user narrows the span to 0.8 of it, toward the user widens it
// by 1.25; a finer wheel in proportion.
inline constexpr int kWheelNotch = 120;
rt::Raw WheelFactor(int delta);
inline constexpr rt::Raw kZoomIn = 0xC.CCCCCCCCCCCCCCDp-4L, kZoomOut = 1.25L;  // 0.8, 1.25

// The intervals of before the zooms, the latest last; at most kDepth,
// the oldest forgotten first.
class ZoomHistory {
 public:
  static constexpr std::size_t kDepth = 100;
  void Push(IntervalTexts texts);
  std::optional<IntervalTexts> Pop();
  void Clear() { intervals_.clear(); }
  bool Empty() const { return intervals_.empty(); }

 private:
  std::deque<IntervalTexts> intervals_;
};

}  // namespace model
