#include "toolkit/qt/SaveDialog.h"

#include <QLineEdit>

#include "toolkit/FileDialog.h"

namespace toolkit {

SaveDialog::SaveDialog(QWidget* parent, const QString& caption) : QFileDialog(parent, caption) {
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
}

QString SaveDialog::ChosenFile() const {
  if (!typed_.isEmpty()) return typed_;
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

void SaveDialog::accept() {
  const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString name = edit ? edit->text() : QString();
  if (!name.contains(QLatin1Char('"'))) {
    QFileDialog::accept();
    return;
  }
  const QFileInfo file(directory().absoluteFilePath(name));
  if (file.isDir()) {
    setDirectory(file.absoluteFilePath());
    return;
  }
  if (file.exists()) {
    // (this side's boxes are modal: answered before the call returns)
    bool replace = false;
    ConfirmReplace(windowTitle().toStdString(), file.absoluteFilePath().toStdString(),
                   [&replace](bool yes) { replace = yes; });
    if (!replace) return;
  }
  typed_ = file.absoluteFilePath();
  // Past the file dialog's own accept, which would read the name as a list.
  QDialog::accept();  // NOLINT(bugprone-parent-virtual-call)
}

}  // namespace toolkit
