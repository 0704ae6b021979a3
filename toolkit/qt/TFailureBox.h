// The modal failure box: stop icon, OK, the text selectable and copied
// by the copy shortcut.
#pragma once

#include <QMessageBox>

namespace toolkit {

class TFailureBox : public QMessageBox {
 public:
  TFailureBox(const QString& caption, const QString& text, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
