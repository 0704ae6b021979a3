// The boxes and dialogs of the Qt side (toolkit/Side.h): the failure box,
// the save dialog and its question before a file is replaced, the text
// box. Each is modal: it is answered before it returns.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "toolkit/Side.h"
#include "toolkit/qt/FailureMessageBox.h"
#include "toolkit/qt/SaveDialog.h"

namespace toolkit {

// The inner block destroys the box before the focus goes back and `closed` runs, so the callback
// finds this box gone.
void ShowFailureBox(const FailureReport& report, const std::function<void()>& closed) {
  // Null if nothing had the focus, and it turns null if that widget is destroyed while the box is
  // open, so the check below never touches a dead widget.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  {
    FailureMessageBox box(report, QApplication::activeWindow());
    box.exec();
  }
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  closed();
}

void ShowSaveDialog(const SaveRequest& request, const std::function<void(std::optional<FileChoice>)>& answer) {
  // Stays empty when the dialog is cancelled or yields no file; `answer` is called either way.
  std::optional<FileChoice> choice;
  {
    SaveDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Caption));
    QStringList filters;
    for (const std::string& filter : request.Filters) filters << QString::fromStdString(filter);
    dialog.setNameFilters(filters);
    dialog.selectFile(QString::fromStdString(request.SuggestedName));
    // The filter index counts from 0 in the request's order: with three filters and the second
    // selected it is 1. If the selected filter is not in the list, indexOf gives -1 and max raises
    // it to 0. The path is kept as file-name bytes, the form that AskReplace decodes.
    if (dialog.exec() == QDialog::Accepted && !dialog.ChosenFile().isEmpty())
      choice = FileChoice{QFile::encodeName(dialog.ChosenFile()).toStdString(),
                          static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
  }
  answer(std::move(choice));
}

namespace {

// The file dialog's own question, in its own words (translated as Qt's
// texts are).
bool AskReplace(const std::string& caption, const std::string& path) {
  const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
  const QString question =
      QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg(name);
  // No is the default button, so Enter on an untouched box keeps the file; any answer but Yes
  // gives false.
  return QMessageBox::warning(QApplication::activeWindow(), QString::fromStdString(caption), question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

void ShowReplaceBox(const std::string& caption, const std::string& path, const std::function<void(bool)>& answer) {
  answer(AskReplace(caption, path));
}

void ShowTextBox(const TextRequest& request, const TextAnswer& answer) {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  // Empty means cancelled. An accepted text of length zero is different: it arrives as an empty
  // string in a filled optional.
  std::optional<std::string> text;
  {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(request.Caption));
    box.setLabelText(QString::fromStdString(request.Prompt));
    box.setTextValue(QString::fromStdString(request.Text));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Annulla"));
    if (box.exec() == QDialog::Accepted) text = box.textValue().toStdString();
  }
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  answer(std::move(text));
}

}  // namespace toolkit
