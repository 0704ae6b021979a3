// The files the save commands write: the save dialogs' filters, the
// formats and suffixes behind them, and the name a choice in the dialog
// comes to.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "image/ImageFormat.h"
#include "toolkit/FileDialog.h"

namespace ui {

// The plot's formats, in the order of the save dialog's filters.
struct PlotFileKind {
  std::string_view Filter;
  image::ImageFormat Format;  // its suffix is image::SuffixOf(Format)
};
inline constexpr std::array<PlotFileKind, 3> kPlotFileKinds{{{"Immagine PNG (*.png)", image::ImageFormat::Png},
                                                             {"Disegno SVG (*.svg)", image::ImageFormat::Svg},
                                                             {"Documento PDF (*.pdf)", image::ImageFormat::Pdf}}};

// The table of values: one format.
inline constexpr std::string_view kValuesFilter = "Valori CSV (*.csv)";
inline constexpr std::string_view kValuesSuffix = ".csv";

// The save dialog's filters: the formats this system makes.
std::vector<std::string> PlotFilters();

// A file to save, as the dialog's choice names it.
struct SaveTarget {
  std::string Path;
  image::ImageFormat Format = image::ImageFormat::Png;  // the plot's
  // The suffix was added to the name chosen: the dialog, which asks before
  // a name typed whole replaces a file, has not asked about this one.
  bool SuffixAdded = false;
};

// The plot: the format the name's suffix asks for (any case); without
// one of them, the format of the filter chosen among PlotFilters(), its
// suffix added to the name.
SaveTarget PlotTarget(const toolkit::FileChoice& choice);
// The values: the name as chosen, ".csv" added when the file name has no
// suffix of any kind.
SaveTarget ValuesTarget(const toolkit::FileChoice& choice);

}  // namespace ui
