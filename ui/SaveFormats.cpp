/*
 * Turns a choice in the save dialog into the path and format to write. PlotFilters and PlotTarget
 * both build on OfferedPlotKinds, so a filter's index means the same format in each.
 */
#include "ui/SaveFormats.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "toolkit/Export.h"

namespace ui {

namespace {

// The formats that this system makes, in the filters' order.
std::vector<PlotFileKind> OfferedPlotKinds() {
  std::vector<PlotFileKind> kinds;
  for (const PlotFileKind& kind : kPlotFileKinds)
    if (toolkit::Renders(kind.Format)) kinds.push_back(kind);
  return kinds;
}

}  // namespace

std::vector<std::string> PlotFilters() {
  std::vector<std::string> filters;
  for (const PlotFileKind& kind : OfferedPlotKinds()) filters.emplace_back(kind.Filter);
  return filters;
}

SaveTarget PlotTarget(const toolkit::FileChoice& choice) {
  if (const std::optional<image::ImageFormat> named = image::ImageFormatOf(choice.Path))
    return {choice.Path, *named, false};
  const std::vector<PlotFileKind> offered = OfferedPlotKinds();
  const int last = static_cast<int>(offered.size()) - 1;
  // An index outside the list takes the nearest end: with three formats offered, 5 becomes 2.
  const image::ImageFormat format = offered[static_cast<std::size_t>(std::clamp(choice.Filter, 0, last))].Format;
  return {choice.Path + std::string(image::SuffixOf(format)), format, true};
}

SaveTarget ValuesTarget(const toolkit::FileChoice& choice) {
  // Only the file name is searched, so a dot in a folder does not count: "v1.2/valori" becomes
  // "v1.2/valori.csv", while "valori.txt" stays as it is.
  if (std::filesystem::path(choice.Path).filename().string().find('.') != std::string::npos) return {choice.Path};
  return {choice.Path + std::string(kValuesSuffix), {}, true};
}

}  // namespace ui
