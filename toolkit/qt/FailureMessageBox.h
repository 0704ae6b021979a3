// The modal failure box: stop icon, OK, the text selectable; the copy
// shortcut copies the message as it was reported, which the shown text
// may differ from (visible control characters, isolates). Screen readers
// get the shown text without its direction marks.
#pragma once

#include <QMessageBox>

#include "toolkit/Failure.h"

namespace toolkit {

class FailureMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  FailureMessageBox(const QString& caption, const QString& text, QWidget* parent = nullptr);
  FailureMessageBox(const FailureReport& report, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FailureMessageBox(const QString& caption, const QString& shown, const QString& spoken, const QString& copied,
                    QWidget* parent);

  QString copied_;
};

}  // namespace toolkit
