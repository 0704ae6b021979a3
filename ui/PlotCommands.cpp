// The plot's menu commands that take the plot out of the window: copied,
// saved, printed, its values and the coordinates under the pointer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/reading/ValueTable.h"
#include "toolkit/Export.h"
#include "toolkit/FileDialog.h"
#include "toolkit/TApplication.h"
#include "toolkit/TextQuestion.h"
#include "toolkit/WindowFiles.h"
#include "ui/PlotExport.h"
#include "ui/SaveFormats.h"
#include "ui/Unit1.h"

namespace {

// The dialog asked before a name typed whole replaced a file; a name
// completed with a suffix that names an existing file is asked about the
// same way: `save` runs with the path unless the user says no.
void WhenConfirmed(const std::string& caption, const ui::SaveTarget& target,
                   std::function<void(const std::string& path)> save) {
  std::error_code error;
  if (!target.SuffixAdded || !std::filesystem::exists(target.Path, error)) {
    save(target.Path);
    return;
  }
  toolkit::ConfirmReplace(caption, target.Path, [path = target.Path, save = std::move(save)](bool yes) {
    if (yes) save(path);
  });
}
}  // namespace

// The plot's pixels as the screen shows them: at its device pixel ratio.
void TForm1::CopyPlotClick() {
  const model::PlotRecord& plot = model_.Plot();
  toolkit::CopyImage(plot.Drawing.Primitives(), ui::PlotArea(plot), ui::kPlotTitle, DevicePixelRatio());
}

void TForm1::SavePlotClick() {
  const toolkit::SaveRequest request{"Salva grafico", ui::PlotFilters(), "grafico.png"};
  toolkit::AskSaveFile(request, [this, caption = request.Caption](const std::optional<toolkit::FileChoice>& choice) {
    if (!choice) return;
    const ui::SaveTarget target = ui::PlotTarget(*choice);
    WhenConfirmed(caption, target, [this, format = target.Format](const std::string& path) {
      toolkit::SaveFileFromWindow(path, ui::PlotImage(model_.Plot(), format, DevicePixelRatio()));
    });
  });
}

void TForm1::PrintPlotClick() {
  const model::PlotRecord& plot = model_.Plot();
  toolkit::PrintImage(plot.Drawing.Primitives(), ui::PlotArea(plot), ui::kPlotTitle);
}

void TForm1::CopyValuesClick() {
  toolkit::CopyText(model::ValuesTsv(model_.Plot().Samples, toolkit::DecimalSeparator()));
}

void TForm1::SaveValuesClick() {
  const toolkit::SaveRequest request{"Salva valori", {std::string(ui::kValuesFilter)}, "valori.csv"};
  toolkit::AskSaveFile(request, [this, caption = request.Caption](const std::optional<toolkit::FileChoice>& choice) {
    if (!choice) return;
    WhenConfirmed(caption, ui::ValuesTarget(*choice), [this](const std::string& path) {
      toolkit::SaveFileFromWindow(path, model::ValuesCsvFor(model_.Plot().Samples, toolkit::DecimalSeparator()));
    });
  });
}

void TForm1::CopyCoordinatesClick() {
  if (const std::optional<model::PlotPoint> point = PointUnder(Commands().MenuX(), Commands().MenuY()))
    toolkit::CopyText(model::CoordinatesCopied(*point, toolkit::DecimalSeparator()));
}
