/*
 * Builds the push button on the form's client surface and passes its clicks to OnClick through
 * Dispatch.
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
      caption_(std::move(caption)),
      cursor_(cursor) {
  auto* button = new PushButton(QString::fromStdString(caption_), ClientOf(form));
  Attach({button});
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, ToQColor(Font().Color));
  button->setPalette(palette);
  button->setCursor(ToQCursor(cursor));
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    // OnClick is read at each click, so it can be set or replaced after construction.
    if (OnClick) Dispatch(OnClick);
  });
}

// Takes the same path as a user's click, the clicked signal; a disabled button does nothing.
void TButton::Click() { static_cast<PushButton*>(WidgetOf(*this))->click(); }

}  // namespace toolkit
