/*
 * Wraps a Qt push button as a toolkit control: the constructor sets its looks and routes Qt's
 * click signal to `OnClick`.
 */
#include "toolkit/TButton.h"

#include "toolkit/Failure.h"
#include "toolkit/TForm.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/PushButton.h"
#include "toolkit/qt/QtBridge.h"

namespace toolkit {

TButton::TButton(TForm& form, std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder,
                 TCursor cursor)
    : TWinControl(form, std::move(name), bounds, TColor{}, std::move(font), tabOrder),
      button_(new PushButton(QString::fromStdString(caption), ClientOf(form))),
      caption_(std::move(caption)),
      cursor_(cursor) {
  Attach({button_});
  QPalette palette = button_->palette();
  palette.setColor(QPalette::ButtonText, ToQColor(Font().Color));
  button_->setPalette(palette);
  button_->setCursor(ToQCursor(cursor));
  // Otherwise Enter pressed elsewhere in a dialog could click this button.
  button_->setAutoDefault(false);
  // `OnClick` is read at each click, so it can be set or replaced after construction.
  QObject::connect(button_, &QPushButton::clicked, button_, [this] {
    if (OnClick) Dispatch(OnClick);
  });
}

// Goes through the same signal, so a disabled button ignores it.
void TButton::Click() { button_->click(); }

}  // namespace toolkit
