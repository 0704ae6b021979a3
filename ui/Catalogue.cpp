/*
 * Looks up a family's formula, joins all four into the legend, and writes b's default text.
 */
#include "ui/Catalogue.h"

namespace ui {

std::string_view FamilyFormula(int choice) {
  // Choice 1 reads index 0; 0 or 5 never reaches the array.
  return choice >= 1 && choice <= 4 ? kFamilyFormulas[static_cast<std::size_t>(choice - 1)] : std::string_view();
}

std::string FamilyLegend() {
  std::string legend;
  for (int choice = 1; choice <= 4; ++choice) {
    legend += std::to_string(choice) + ": ";
    legend += FamilyFormula(choice);
    legend += choice == 4 ? "." : choice == 1 ? ";  " : "; ";
  }
  return legend;
}

std::string DefaultB(std::string_view separator) {
  std::string b = "6";
  // With "," this gives "6,28".
  b.append(separator).append("28");
  return b;
}

}  // namespace ui
