// The widget of a TButton: a push button that Enter clicks as well as
// Space, wherever it stands.
#pragma once

#include <QPushButton>

namespace toolkit {

class PushButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
