// The content of a form's client area, from bottom to top: the form's
// background, the controls that paint on the client (labels) and what the
// canvas painted. The windowed controls are its children, above all that.
#pragma once

#include <QWidget>

namespace toolkit {

class TForm;
class WindowCanvas;

class ClientSurface : public QWidget {
 public:
  ClientSurface(const TForm& form, WindowCanvas& canvas);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TForm& form_;
  WindowCanvas& canvas_;
};

}  // namespace toolkit
