// What a screen reader is told of the window beyond its controls' own
// names: the plot area, the keys that read it, a draw's outcome.
#pragma once

#include <string>
#include <string_view>

#include "model/reading/PlotRecord.h"

namespace model {

// What a screen reader says of the plot area: the family drawn, the
// interval and the extremes with their abscissae, or that nothing is
// drawn, or that a fault cut the drawing short.
std::string PlotDescription(const PlotRecord& plot, std::string_view separator);

// The keys that read the plot, as a screen reader tells them with the
// window and the plot area: "Menu del grafico Ctrl+Shift+M o il tasto
// Menu; segui la curva Ctrl+Shift+F; ...", from the commands' table.
std::string ReadingKeys();

// What a draw that reached its end found, said once it is done:
// "Minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80".
std::string DrawOutcome(const PlotRecord& plot, std::string_view separator);

}  // namespace model
