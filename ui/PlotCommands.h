// The plot's menu commands that take the plot out of the window: copied,
// saved, printed, its values, and the coordinates under the menu's pointer.
#pragma once

#include "model/WindowModel.h"
#include "toolkit/TForm.h"

namespace ui {

// "Copia grafico": the pixels as the screen shows them, at its ratio.
void CopyPlot(const toolkit::TForm& form, const model::WindowModel& window);
// "Salva grafico…": PNG, SVG or PDF by the name's suffix or the filter.
void SavePlot(const toolkit::TForm& form, const model::WindowModel& window);
// "Stampa…": the print dialog, then the plot on one page.
void PrintPlot(const model::WindowModel& window);
// "Copia valori", "Salva valori…": the 301 samples.
void CopyValues(const model::WindowModel& window);
void SaveValues(const model::WindowModel& window);
// "Copia coordinate": the point under the menu's pointer.
void CopyCoordinates(const toolkit::TForm& form, const model::WindowModel& window);

}  // namespace ui
