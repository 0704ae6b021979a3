/*
 * Builds the texts about families and boxes, taking formulas and coefficient names from the
 * header's tables, so that a change there reaches the legend and the spoken texts without an edit
 * here.
 */
#include "model/Catalogue.h"

namespace model {

std::string_view FamilyFormula(int choice) {
  // Choices count from 1 and the array from 0, so choice 4 reads entry 3. The range is tested
  // first because 0 would wrap to a huge index.
  return choice >= 1 && choice <= curves::kFamilyCount ? kFamilyFormulas[static_cast<std::size_t>(choice - 1)]
                                                       : std::string_view();
}

std::string FamilyLegend() {
  std::string legend;
  for (int choice = 1; choice <= curves::kFamilyCount; ++choice) {
    legend += std::to_string(choice) + ": ";
    legend += FamilyFormula(choice);
    legend += choice == curves::kFamilyCount ? "." : choice == 1 ? ";  " : "; ";
  }
  return legend;
}

SpokenText SpokenBox(Box box) {
  switch (box) {
    case Box::A: return {"a", "inizio dell'intervallo"};
    case Box::B: return {"b", "fine dell'intervallo"};
    case Box::YMin: return {"Ymin", "il valore minimo, risultato"};
    case Box::YMax: return {"Ymax", "il valore massimo, risultato"};
    case Box::Choice: return {"Scegli", "la funzione, da 1 a 4"};
    case Box::XAtYMax: return {"x di Ymax", "l'ascissa del valore massimo, risultato"};
    case Box::XAtYMin: return {"x di Ymin", "l'ascissa del valore minimo, risultato"};
    // The six coefficient boxes leave the switch here and are found in kCoefficients below.
    default: break;
  }
  for (const CoefficientEntry& c : kCoefficients)
    if (c.Field == box) return {std::string(c.Name), "coefficiente " + std::string(c.Name) + " delle funzioni 1 e 2"};
  return {};
}

std::string DefaultB(std::string_view separator) {
  std::string b = "6";
  b.append(separator).append("28");
  return b;
}

}  // namespace model
