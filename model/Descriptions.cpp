/*
 * Words a plot record and the command table in Italian for a screen reader. PlotDescription and
 * DrawOutcome share Extremes, so both give the same figures in the same form, while ReadingKeys
 * needs no plot at all. The record is only read, and the caller passes the separator for the
 * numbers.
 */
#include "model/Descriptions.h"

#include <cctype>

#include "model/Catalogue.h"
#include "model/WindowCommands.h"
#include "runtime/NumberText.h"

namespace model {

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
  // A plot cut short still names its family and interval, but its extremes are left out.
  if (!plot.Complete) return text + ", interrotto da un errore";
  return text + "; " + Extremes(plot, separator);
}

std::string ReadingKeys() {
  std::string text;
  for (const Command command : {Command::PlotMenu, Command::FollowCurve, Command::Listen, Command::ShowGrid}) {
    const CommandText& entry = TextOf(command);
    std::string caption(entry.Caption);
    for (char& c : caption) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text += (text.empty() ? "" : "; ") + caption + " " + std::string(entry.Shortcut);
    if (command == Command::PlotMenu) text += " o il tasto Menu";
  }
  // The loop has lowered each caption, so the first letter of the whole is raised again. Its four
  // fixed commands keep text from being empty here.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string DrawOutcome(const PlotRecord& plot, std::string_view separator) {
  std::string text = Extremes(plot, separator);
  // Extremes begins with "minimo", and a new wording there must still suit this capital.
  text[0] = 'M';
  return text;
}

}  // namespace model
