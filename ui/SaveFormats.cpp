/*
 * Turns a save dialog's answer into a path and a format; a suffix recognised in the name wins over
 * the chosen filter.
 */
#include "ui/SaveFormats.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace ui {

std::vector<std::string> PlotFilters() {
  std::vector<std::string> filters;
  filters.reserve(kPlotFileKinds.size());
  for (const PlotFileKind& kind : kPlotFileKinds) filters.emplace_back(kind.Filter);
  return filters;
}

SaveTarget PlotTarget(const toolkit::FileChoice& choice) {
  if (const std::optional<toolkit::ImageFormat> named = toolkit::ImageFormatOf(choice.Path))
    return {choice.Path, *named, false};
  // A filter index outside the list, such as -1 or 3, is held to 0..2.
  const int last = static_cast<int>(kPlotFileKinds.size()) - 1;
  const toolkit::ImageFormat format =
      kPlotFileKinds[static_cast<std::size_t>(std::clamp(choice.Filter, 0, last))].Format;
  return {choice.Path + std::string(toolkit::SuffixOf(format)), format, true};
}

SaveTarget ValuesTarget(const toolkit::FileChoice& choice) {
  // Only the file name is searched: "dati.v2/valori" still gets its suffix.
  if (std::filesystem::path(choice.Path).filename().string().find('.') != std::string::npos) return {choice.Path};
  return {choice.Path + std::string(kValuesSuffix), {}, true};
}

}  // namespace ui
