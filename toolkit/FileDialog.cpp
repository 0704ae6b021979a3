/*
 * Asks for a save path through one replaceable chooser, which starts as the modal Qt file dialog.
 */
#include "toolkit/FileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace toolkit {
namespace {

std::optional<FileChoice> ShowFileDialog(const SaveRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Caption));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const std::string& filter : request.Filters) filters << QString::fromStdString(filter);
  dialog.setNameFilters(filters);
  dialog.selectFile(QString::fromStdString(request.SuggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The filter is found by its text: with two filters, choosing the second gives 1. A selected
  // filter that is not in the list gives -1, which is raised to 0 so that the index never goes
  // negative.
  return FileChoice{dialog.selectedFiles().front().toStdString(),
                    static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
}

SaveFileChooser& Chooser() {
  static SaveFileChooser chooser = ShowFileDialog;
  return chooser;
}

}  // namespace

void SetSaveFileChooser(SaveFileChooser chooser) {
  // An empty function would throw when AskSaveFile calls it, so the dialog takes its place.
  Chooser() = chooser ? std::move(chooser) : SaveFileChooser(ShowFileDialog);
}

std::optional<FileChoice> AskSaveFile(const SaveRequest& request) { return Chooser()(request); }

}  // namespace toolkit
