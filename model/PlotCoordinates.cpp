/*
 * Turns a pixel of the plot area into the x and y it stands for, and those into text. PointAt
 * gives each value together with its step, the change over one pixel, and CoordinateText uses that
 * step to choose how many digits are worth showing. The tooltip and the copied text both go
 * through CoordinateText, so they show a point with the same digits.
 */
#include "model/PlotCoordinates.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/Catalogue.h"
#include "model/ValueTable.h"
#include "model/WindowCommands.h"
#include "plot/Plot.h"
#include "runtime/NumberText.h"

namespace model {

std::optional<PlotPoint> PointAt(const PlotRecord& plot, int x, int y) {
  if (!plot.Plotted()) return std::nullopt;
  const canvas::PixelRect& box = plot.Frame.Box;
  // A box without width or height would make the steps below divide by zero.
  if (box.Right <= box.Left || box.Bottom <= box.Top) return std::nullopt;
  // Both edges count as inside: Left stands for a and Right for b.
  if (x < box.Left || x > box.Right || y < box.Top || y > box.Bottom) return std::nullopt;
  const long double a = plot.A.value(), b = plot.B.value();
  const long double yMin = plot.Samples.YMin.value(), yMax = plot.Samples.YMax.value();
  PlotPoint point;
  point.XStep = (b - a) / (box.Right - box.Left);
  point.YStep = (yMax - yMin) / (box.Bottom - box.Top);
  // With a = -1, b = 1 and a box from 100 to 300, the step is 0.01 and pixel 150 gives -0.5.
  point.X = a + (x - box.Left) * point.XStep;
  // Pixel rows grow downwards and y upwards, so the distance is taken from Bottom, where y is
  // yMin.
  point.Y = yMin + (box.Bottom - y) * point.YStep;
  // An infinite or NaN end or extreme spreads into these results, and such a point counts as none.
  if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.XStep) || !std::isfinite(point.YStep))
    return std::nullopt;
  return point;
}

std::string CoordinateText(long double value, long double step, std::string_view separator) {
  // Digits down to a tenth of a step: two neighbours differ in them.
  const long double magnitude = std::max(std::fabs(value), std::fabs(step));
  // Stays in force when the step is zero, as y's is for a flat curve, because the logarithm of
  // zero is not finite.
  int digits = 6;
  // Value 123.4 with step 0.02 has exponents 2 and -2, so 2 + 2 + 2 = 6 digits, down to the
  // thousandths. For value 0 the step itself is the magnitude, which gives 2 digits, raised to 3
  // by the clamp.
  if (step != 0 && magnitude != 0)
    digits = static_cast<int>(std::floor(std::log10(magnitude)) - std::floor(std::log10(std::fabs(step)))) + 2;
  return rt::ReadableText(value, std::clamp(digits, 3, 21), separator);
}

std::string CoordinatesToolTip(const PlotPoint& point, std::string_view separator) {
  return "x = " + CoordinateText(point.X, point.XStep, separator) +
         "\ny = " + CoordinateText(point.Y, point.YStep, separator);
}

namespace {

// "minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80", the numbers as
// the result boxes show them.
std::string Extremes(const PlotRecord& plot, std::string_view separator) {
  const auto number = [&](rt::ExtReal value) { return rt::ResultText(value, separator); };
  return "minimo " + number(plot.Samples.YMin) + " per x = " + number(plot.Samples.XAtYMin) + ", massimo " +
         number(plot.Samples.YMax) + " per x = " + number(plot.Samples.XAtYMax);
}

}  // namespace

std::string PlotDescription(const PlotRecord& plot, std::string_view separator) {
  if (!plot.Plotted()) return "Nessun grafico disegnato";
  const std::string family(FamilyFormula(plot.Choice));
  const auto number = [&](rt::ExtReal value) { return rt::ResultText(value, separator); };
  std::string text = "Grafico della funzione " + std::to_string(plot.Choice) + ": " + family + " su [" +
                     number(plot.A) + "; " + number(plot.B) + "]";
  if (!plot.Complete) return text + ", interrotto da un errore";
  return text + "; " + Extremes(plot, separator);
}

std::string ReadingKeys() {
  std::string text;
  for (const Command command : {Command::PlotMenu, Command::FollowCurve, Command::Listen, Command::ShowScale}) {
    const CommandText& entry = TextOf(command);
    std::string caption(entry.Caption);
    for (char& c : caption) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text += (text.empty() ? "" : "; ") + caption + " " + std::string(entry.Shortcut);
    if (command == Command::PlotMenu) text += " o il tasto Menu";
  }
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string DrawOutcome(const PlotRecord& plot, std::string_view separator) {
  std::string text = Extremes(plot, separator);
  text[0] = 'M';
  return text;
}

std::string CoordinatesCopied(const PlotPoint& point, std::string_view separator) {
  // The tab puts x and y in two cells when pasted into a spreadsheet.
  return CoordinateText(point.X, point.XStep, separator) + "\t" + CoordinateText(point.Y, point.YStep, separator);
}

}  // namespace model
