#include "plot/Scale.h"

#include <algorithm>
#include <cmath>

#include "runtime/NumberText.h"
#include "runtime/X87.h"

namespace plot {
namespace {

// Where `v` lies between the pixels p0 (for lo) and p1 (for hi), rounded
// to the nearest as the plot maps its samples.
int PixelOf(int p0, int p1, long double lo, long double hi, long double v) {
  return p0 + static_cast<int>(std::nearbyint((p1 - p0) * (v - lo) / (hi - lo)));
}

// A number's box is as wide as its characters at the scale's font, with
// a pixel or two to spare.
int TextWidth(const std::string& text) { return 6 * static_cast<int>(text.size()) + 2; }

}  // namespace

std::vector<Tick> ScaleTicks(long double lo, long double hi, std::string_view separator) {
  if (hi < lo) std::swap(lo, hi);
  const long double span = hi - lo;
  if (!(span > 0) || !std::isfinite(span)) return {};
  // From a tenth of the span's power of ten up: the first step that gives
  // at most kMostTicks multiples within the range.
  long double power = std::pow(10.0L, std::floor(std::log10(span)) - 1);
  long double step = 0;
  long double first = 0, last = 0;
  for (int i = 0; i < 12 && step == 0; ++i, power *= 10)
    for (const long double factor : {1.0L, 2.0L, 5.0L}) {
      const long double s = factor * power;
      // (a multiple that lies a rounding past an end is in: a few units
      // in the last place of the ends, or a billionth of the span)
      const long double slack = span * 1e-9L + (std::fabs(lo) + std::fabs(hi)) * 1e-18L;
      long double f = std::ceil(lo / s), l = std::floor(hi / s);
      if ((f - 1) * s >= lo - slack) --f;
      if ((l + 1) * s <= hi + slack) ++l;
      if (l - f + 1 <= kMostTicks) {
        step = s;
        first = f;
        last = l;
        break;
      }
    }
  std::vector<Tick> ticks;
  if (step == 0 || !std::isfinite(step)) return ticks;
  // (counted in integers: near a few units in the last place of the ends,
  // the multiples' numbers are too large for a long double to count by one)
  const int count = static_cast<int>(last - first) + 1;
  for (int j = 0; j < count; ++j) {
    const long double k = first + j;
    const long double value = k == 0 ? 0.0L : k * step;
    if (!ticks.empty() && value == ticks.back().Value) return {};  // finer than the values go
    ticks.push_back({value, {}});
  }
  // The fewest digits that tell every tick from the one before it.
  int digits = 1;
  for (; digits < 21; ++digits) {
    bool apart = true;
    for (std::size_t i = 1; i < ticks.size() && apart; ++i)
      apart = rt::ReadableText(ticks[i].Value, digits, ".") != rt::ReadableText(ticks[i - 1].Value, digits, ".");
    if (apart) break;
  }
  for (Tick& tick : ticks) tick.Text = rt::ReadableText(tick.Value, digits, separator);
  return ticks;
}

void DrawScale(canvas::Canvas& canvas, const curves::SampleTables<ExtReal>& samples, ExtReal a, ExtReal b,
               const PlotFrame& frame, std::string_view separator) {
  const canvas::PixelRect& box = frame.Box;
  const long double xLo = a.value(), xHi = b.value();
  const long double yLo = samples.YMin.value(), yHi = samples.YMax.value();
  const std::vector<Tick> xTicks = ScaleTicks(xLo, xHi, separator), yTicks = ScaleTicks(yLo, yHi, separator);
  constexpr int kMark = 4, kGap = 2, kTextHeight = canvas::kTextPixels + 4;
  // The grid first, then the marks and the numbers over it.
  canvas.SetPenColor(kGridColor);
  for (const Tick& tick : xTicks) {
    const int x = PixelOf(box.Left, box.Right, xLo, xHi, tick.Value);
    canvas.MoveTo(x, box.Top);
    canvas.LineTo(x, box.Bottom);
  }
  for (const Tick& tick : yTicks) {
    const int y = PixelOf(box.Bottom, box.Top, yLo, yHi, tick.Value);
    canvas.MoveTo(box.Left, y);
    canvas.LineTo(box.Right, y);
  }
  canvas.SetPenColor(kTickColor);
  for (const Tick& tick : xTicks) {
    const int x = PixelOf(box.Left, box.Right, xLo, xHi, tick.Value);
    canvas.MoveTo(x, box.Bottom);
    canvas.LineTo(x, box.Bottom - kMark);
  }
  for (const Tick& tick : yTicks) {
    const int y = PixelOf(box.Bottom, box.Top, yLo, yHi, tick.Value);
    canvas.MoveTo(box.Left, y);
    canvas.LineTo(box.Left + kMark, y);
  }
  canvas.SetPenColor(kNumberColor);
  // The ordinates' numbers beside their marks, upwards, each clear of the
  // one below it and all above the abscissae's row.
  const int xRowTop = box.Bottom - kMark - kGap - kTextHeight;
  int below = xTicks.empty() ? box.Bottom : xRowTop;  // the top of what lies below
  for (const Tick& tick : yTicks) {
    const int y = PixelOf(box.Bottom, box.Top, yLo, yHi, tick.Value);
    const int top = y - kTextHeight / 2, bottom = top + kTextHeight;
    const int left = box.Left + kMark + kGap, right = left + TextWidth(tick.Text);
    if (top < box.Top || bottom > below || right > box.Right) continue;
    canvas.TextIn(left, top, right, bottom, tick.Text, true);
    below = top;
  }
  // The abscissae's numbers centred above their marks, left to right,
  // each clear of the one before it.
  std::vector<Tick> ordered = xTicks;
  if (xHi < xLo) std::reverse(ordered.begin(), ordered.end());
  int after = box.Left;  // the right of the last number written
  for (const Tick& tick : ordered) {
    const int x = PixelOf(box.Left, box.Right, xLo, xHi, tick.Value);
    const int width = TextWidth(tick.Text);
    const int left = x - width / 2, right = left + width;
    if (left < after || right > box.Right || xRowTop < box.Top) continue;
    canvas.TextIn(left, xRowTop, right, xRowTop + kTextHeight, tick.Text, false);
    after = right + 2 * kGap;
  }
  rt::x87::ClearFlags();  // (what this plain arithmetic raised is nobody's fault)
}

}  // namespace plot
