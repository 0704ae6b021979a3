/*
 * Takes the window's plot out to the clipboard, a file or the printer. Copying and printing go
 * straight to the toolkit, while the two saves ask for a file, settle its final path and pass
 * through WhenConfirmed before any content is made. The plot record is the one source and is only
 * read here.
 */
#include "ui/PlotCommands.h"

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
#include "ui/PlotBox.h"
#include "ui/PlotExport.h"
#include "ui/SaveFormats.h"

namespace ui {
namespace {

// The dialog asked before a name typed whole replaced a file; a name
// completed with a suffix that names an existing file is asked about the
// same way: `save` runs with the path unless the user says no.
void WhenConfirmed(const std::string& caption, const SaveTarget& target,
                   std::function<void(const std::string& path)> save) {
  std::error_code error;
  // Typing "grafico" gives "grafico.png" with SuffixAdded set, so an existing file of that name is
  // asked about here; "grafico.png" typed whole is saved at once. The error code keeps exists from
  // throwing, and a failed check counts as no file.
  if (!target.SuffixAdded || !std::filesystem::exists(target.Path, error)) {
    save(target.Path);
    return;
  }
  // The callback owns its path and save, so it does not depend on the caller's target still
  // existing when the answer comes.
  toolkit::ConfirmReplace(caption, target.Path, [path = target.Path, save = std::move(save)](bool yes) {
    if (yes) save(path);
  });
}

}  // namespace

// The plot's pixels as the screen shows them: at its device pixel ratio.
void CopyPlot(const toolkit::TForm& form, const model::WindowModel& window) {
  const model::PlotRecord& plot = window.Plot();
  toolkit::CopyImage(plot.Drawing.Primitives(), PlotArea(plot), kPlotTitle, form.DevicePixelRatio());
}

void SavePlot(const toolkit::TForm& form, const model::WindowModel& window) {
  const toolkit::SaveRequest request{"Salva grafico", PlotFilters(), "grafico.png"};
  // The callbacks hold form and window by reference, so both must outlive the dialog; the caption
  // is copied because request is local.
  toolkit::AskSaveFile(
      request, [&form, &window, caption = request.Caption](const std::optional<toolkit::FileChoice>& choice) {
        if (!choice) return;
        const SaveTarget target = PlotTarget(*choice);
        WhenConfirmed(caption, target, [&form, &window, format = target.Format](const std::string& path) {
          // The image is rendered only now, from the plot the window holds at this moment.
          toolkit::SaveFileFromWindow(path, PlotImage(window.Plot(), format, form.DevicePixelRatio()));
        });
      });
}

void PrintPlot(const model::WindowModel& window) {
  const model::PlotRecord& plot = window.Plot();
  toolkit::PrintImage(plot.Drawing.Primitives(), PlotArea(plot), kPlotTitle);
}

void CopyValues(const model::WindowModel& window) {
  toolkit::CopyText(model::ValuesTsv(window.Plot().Samples, toolkit::DecimalSeparator()));
}

void SaveValues(const model::WindowModel& window) {
  const toolkit::SaveRequest request{"Salva valori", {std::string(kValuesFilter)}, "valori.csv"};
  toolkit::AskSaveFile(request, [&window, caption = request.Caption](const std::optional<toolkit::FileChoice>& choice) {
    if (!choice) return;
    WhenConfirmed(caption, ValuesTarget(*choice), [&window](const std::string& path) {
      toolkit::SaveFileFromWindow(path, model::ValuesCsvFor(window.Plot().Samples, toolkit::DecimalSeparator()));
    });
  });
}

void CopyCoordinates(const toolkit::TForm& form, const model::WindowModel& window) {
  // Where the pointer's place maps to no values, nothing is copied.
  if (const std::optional<model::PlotPoint> point =
          PlotPointAt(form, window.Plot(), form.Commands().MenuX(), form.Commands().MenuY()))
    toolkit::CopyText(model::CoordinatesCopied(*point, toolkit::DecimalSeparator()));
}

}  // namespace ui
