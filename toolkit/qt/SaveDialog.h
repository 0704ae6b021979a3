// The dialog that asks where to save a file, as Qt's own file dialog or
// the desktop's, but reading the name typed in Qt's own as one name: Qt
// would read a name with quotes in it ("a" "b") as a list of names.
#pragma once

#include <QFileDialog>

namespace toolkit {

class SaveDialog : public QFileDialog {
  Q_OBJECT

 public:
  SaveDialog(QWidget* parent, const QString& caption);

  // The file chosen; empty before the dialog is accepted.
  QString ChosenFile() const;

 public slots:
  void accept() override;

 private:
  QString typed_;  // a name with quotes, as typed
};

}  // namespace toolkit
