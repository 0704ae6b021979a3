#include "plot/Grid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/NumberText.h"
#include "runtime/RealMath.h"
#include "runtime/Unit.h"

namespace plot {

using rt::ExtReal;
namespace {

// 1e-9 and 1e-18, as the x87 rounds them.
constexpr rt::Raw kBillionth = 0x8.9705F4136B4A597p-33L;
constexpr rt::Raw kQuintillionth = 0x9.392EE8E921D5D07p-63L;

// Where `v` lies between the pixels p0 (for lo) and p1 (for hi), rounded
// to the nearest as the plot maps its samples.
int PixelOf(int p0, int p1, rt::Raw lo, rt::Raw hi, rt::Raw v) {
  return p0 + rt::ToInt(rt::NearbyInt(rt::Raw(p1 - p0) * (v - lo) / (hi - lo)));
}

// A number's box is as wide as it is written in the text font, with two
// pixels of backing on either side.
int TextWidth(std::string_view text) { return canvas::TextWidth(text) + 4; }
constexpr int kTextHeight = canvas::kTextPixels + 3;

constexpr int kMark = 4;  // a tick mark's length, into the box
constexpr int kGap = 3;   // between a number and its mark or line

struct Segment {
  int x1, y1, x2, y2;
};

// Whether the segment's pixels fall in the rectangle's, [left, right) x
// [top, bottom): the pixels of a one-pixel line lie within half a pixel of
// it.
bool Crosses(const Segment& s, const canvas::PixelRect& r) {
  const double left = r.Left - 0.5, right = r.Right - 0.5, top = r.Top - 0.5, bottom = r.Bottom - 0.5;
  // Clipped to the rectangle (Liang-Barsky): whether anything is left.
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  for (const auto& [p, q] : {std::pair{-dx, s.x1 - left}, std::pair{dx, right - s.x1}, std::pair{-dy, s.y1 - top},
                             std::pair{dy, bottom - s.y1}}) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

bool Overlap(const canvas::PixelRect& a, const canvas::PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// What lies over the scale once it is drawn: the axes and the curve, as
// the plot will draw them (worked out here without faults: where a sample
// has no place, it is none).
std::vector<Segment> Obstacles(const curves::SampleTables<ExtReal>& samples, rt::Raw xLo, rt::Raw xHi,
                               const canvas::PixelRect& box) {
  const rt::Raw yLo = samples.YMin.value(), yHi = samples.YMax.value();
  std::vector<Segment> obstacles;
  if (xLo <= 0 && xHi >= 0 && xHi != xLo) {
    const int x = PixelOf(box.Left, box.Right, xLo, xHi, 0);
    obstacles.push_back({x, box.Top, x, box.Bottom});
  }
  if (yLo <= 0 && yHi >= 0 && yHi != yLo) {
    const int y = PixelOf(box.Bottom, box.Top, yLo, yHi, 0);
    obstacles.push_back({box.Left, y, box.Right, y});
  }
  if (xHi == xLo || yHi == yLo) return obstacles;
  std::pair<int, int> last{};  // the sample before, where it had a place
  bool joined = false;
  for (int i = 0; i < curves::kSampleCount; ++i) {
    const rt::Raw fx = rt::Raw(box.Right - box.Left) * (samples.XSample[i].value() - xLo) / (xHi - xLo);
    const rt::Raw fy = rt::Raw(box.Top - box.Bottom) * (samples.YSample[i].value() - yLo) / (yHi - yLo);
    if (!rt::IsFinite(fx) || !rt::IsFinite(fy) || rt::Abs(fx) > 1e6L || rt::Abs(fy) > 1e6L) {
      joined = false;
      continue;
    }
    const std::pair<int, int> here{box.Left + rt::ToInt(rt::NearbyInt(fx)), box.Bottom + rt::ToInt(rt::NearbyInt(fy))};
    obstacles.push_back(joined ? Segment{last.first, last.second, here.first, here.second}
                               : Segment{here.first, here.second, here.first, here.second});
    last = here;
    joined = true;
  }
  return obstacles;
}

// The numbers of one axis's ticks, placed: each at the first of its
// places that lies within the box, crosses no obstacle and meets no
// number placed before it.
struct Number {
  canvas::PixelRect Box;
  std::string Text;
};
template <class Places>
std::vector<Number> Placed(const std::vector<Tick>& ticks, Places places, const canvas::PixelRect& box,
                           const std::vector<Segment>& obstacles, std::vector<canvas::PixelRect>& taken) {
  std::vector<Number> numbers;
  for (const Tick& tick : ticks)
    for (const canvas::PixelRect& place : places(tick)) {
      const bool inside =
          place.Left > box.Left && place.Right < box.Right && place.Top > box.Top && place.Bottom < box.Bottom;
      if (!inside) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const canvas::PixelRect& r) { return Overlap(r, place); }))
        continue;
      if (std::any_of(obstacles.begin(), obstacles.end(), [&](const Segment& s) { return Crosses(s, place); }))
        continue;
      numbers.push_back({place, tick.Text});
      taken.push_back(place);
      break;
    }
  return numbers;
}

}  // namespace

std::vector<Tick> GridTicks(rt::Raw lo, rt::Raw hi, std::string_view separator, int most) {
  if (hi < lo) std::swap(lo, hi);
  const rt::Raw span = hi - lo;
  if (!(span > 0) || !rt::IsFinite(span)) return {};
  // From a tenth of the span's power of ten up: the first step that gives
  // at most `most` multiples within the range.
  rt::Raw power = rt::Pow10(rt::Log10Floor(span) - 1);
  rt::Raw step = 0;
  rt::Raw first = 0, last = 0;
  for (int i = 0; i < 12 && step == 0; ++i, power *= 10)
    for (const rt::Raw factor : {rt::Raw(1), rt::Raw(2), rt::Raw(5)}) {
      const rt::Raw s = factor * power;
      // (a multiple that lies a rounding past an end is in: a few units
      // in the last place of the ends, or a billionth of the span)
      const rt::Raw slack = span * kBillionth + (rt::Abs(lo) + rt::Abs(hi)) * kQuintillionth;
      rt::Raw f = rt::Ceil(lo / s), l = rt::Floor(hi / s);
      if ((f - 1) * s >= lo - slack) f = f - 1;
      if ((l + 1) * s <= hi + slack) l = l + 1;
      if (l - f + 1 <= most) {
        step = s;
        first = f;
        last = l;
        break;
      }
    }
  std::vector<Tick> ticks;
  if (step == 0 || !rt::IsFinite(step)) return ticks;
  // (counted in integers: near a few units in the last place of the ends,
  // the multiples' numbers are too large for the 80-bit real to count by one)
  const int count = rt::ToInt(last - first) + 1;
  for (int j = 0; j < count; ++j) {
    const rt::Raw k = first + j;
    const rt::Raw value = k == 0 ? rt::Raw(0) : k * step;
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

void DrawGrid(canvas::Canvas& canvas, const curves::SampleTables<ExtReal>& samples, ExtReal a, ExtReal b,
              const PlotFrame& frame, std::string_view separator) {
  const canvas::PixelRect& box = frame.Box;
  const rt::Raw xLo = a.value(), xHi = b.value();
  const rt::Raw yLo = samples.YMin.value(), yHi = samples.YMax.value();
  const std::vector<Segment> obstacles = Obstacles(samples, xLo, xHi, box);
  const auto xAt = [&](const Tick& tick) { return PixelOf(box.Left, box.Right, xLo, xHi, tick.Value); };
  const auto yAt = [&](const Tick& tick) { return PixelOf(box.Bottom, box.Top, yLo, yHi, tick.Value); };
  // The abscissae's numbers along the bottom, right of their lines (else
  // left of them); the ordinates' up the left edge, above their lines (else
  // below them), clear of the row of the abscissae.
  const int rowBottom = box.Bottom - kMark - 1, rowTop = rowBottom - kTextHeight;
  const auto xPlaces = [&](const Tick& tick) {
    const int x = xAt(tick), width = TextWidth(tick.Text);
    return std::array{canvas::PixelRect{x + kGap, rowTop, x + kGap + width, rowBottom},
                      canvas::PixelRect{x - kGap - width, rowTop, x - kGap, rowBottom}};
  };
  const auto yPlaces = [&](const Tick& tick) {
    const int y = yAt(tick), left = box.Left + kMark + kGap, right = left + TextWidth(tick.Text);
    return std::array{canvas::PixelRect{left, y - kTextHeight, right, y},
                      canvas::PixelRect{left, y + 1, right, y + 1 + kTextHeight}};
  };
  // At most kMostTicks a side, finer where that leaves too few numbered.
  std::vector<Tick> xTicks, yTicks;
  std::vector<Number> xNumbers, yNumbers;
  for (const int most : {kMostTicks, kMostFinerTicks}) {
    std::vector<canvas::PixelRect> taken;
    std::vector<Tick> xs = GridTicks(xLo, xHi, separator, most), ys = GridTicks(yLo, yHi, separator, most);
    std::vector<Number> xn = Placed(xs, xPlaces, box, obstacles, taken);
    for (const Number& n : xn) taken.push_back({n.Box.Left, n.Box.Top - kGap, n.Box.Right, box.Bottom});
    std::vector<Number> yn = Placed(ys, yPlaces, box, obstacles, taken);
    if (most == kMostTicks || xn.size() > xNumbers.size()) {
      xTicks = std::move(xs);
      xNumbers = std::move(xn);
    }
    if (most == kMostTicks || yn.size() > yNumbers.size()) {
      yTicks = std::move(ys);
      yNumbers = std::move(yn);
    }
    if (xNumbers.size() >= kFewestNumbers && yNumbers.size() >= kFewestNumbers) break;
  }
  // The grid first, then the marks and the numbers over it.
  canvas.SetPenColor(kGridColor);
  for (const Tick& tick : xTicks) {
    canvas.MoveTo(xAt(tick), box.Top);
    canvas.LineTo(xAt(tick), box.Bottom);
  }
  for (const Tick& tick : yTicks) {
    canvas.MoveTo(box.Left, yAt(tick));
    canvas.LineTo(box.Right, yAt(tick));
  }
  canvas.SetPenColor(kTickColor);
  for (const Tick& tick : xTicks) {
    canvas.MoveTo(xAt(tick), box.Bottom);
    canvas.LineTo(xAt(tick), box.Bottom - kMark);
  }
  for (const Tick& tick : yTicks) {
    canvas.MoveTo(box.Left, yAt(tick));
    canvas.LineTo(box.Left + kMark, yAt(tick));
  }
  for (const std::vector<Number>* numbers : {&xNumbers, &yNumbers})
    for (const Number& number : *numbers) {
      canvas.SetPenColor(canvas::clWhite);
      canvas.SetBrushColor(canvas::clWhite);
      canvas.Rectangle(number.Box.Left, number.Box.Top, number.Box.Right, number.Box.Bottom);
      canvas.SetPenColor(kNumberColor);
      canvas.TextIn(number.Box.Left + 2, number.Box.Top, number.Box.Right - 2, number.Box.Bottom, number.Text, true);
    }
  canvas.SetBrushColor(canvas::clWhite);
  rt::unit::ClearFlags();  // (what this plain arithmetic raised is nobody's fault)
}

}  // namespace plot
