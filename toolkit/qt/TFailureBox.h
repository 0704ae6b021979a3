// The modal failure box: stop icon, OK, the text selectable; the copy
// shortcut copies the message as it was reported, which the shown text
// may differ from (visible control characters, isolates).
#pragma once

#include <QMessageBox>

namespace toolkit {

class TFailureBox : public QMessageBox {
 public:
  TFailureBox(const QString& caption, const QString& text, QWidget* parent = nullptr);
  TFailureBox(const QString& caption, const QString& shown, const QString& copied, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString copied_;
};

}  // namespace toolkit
