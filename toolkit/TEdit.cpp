/*
 * Keeps an edit control's text in an EditBox on the form's client area, with no second copy: Text
 * reads the widget on each call. Changes by the user leave through textChanged and OnChange;
 * changes by the program come in through ShowText, which holds that signal back.
 */
#include "toolkit/TEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "toolkit/Failure.h"
#include "toolkit/TForm.h"
#include "toolkit/qt/EditBox.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"

namespace toolkit {

TEdit::TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder)
    : TWinControl(form, std::move(name), bounds, color, std::move(font), tabOrder), edit_(new EditBox(ClientOf(form))) {
  Attach({edit_});
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  palette.setColor(QPalette::Text, ToQColor(Font().Color));
  edit_->setPalette(palette);
  // Typing (and pasting, cutting, undoing) changes the text as an event.
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    // OnChange is tested at each signal, so it may be set or cleared after construction.
    if (OnChange) Dispatch(OnChange);
  });
}

std::string TEdit::Text() const { return edit_->text().toStdString(); }

void TEdit::ShowText(const std::string& text) {
  const QString replacement = QString::fromStdString(text);
  // Setting an equal text again would still move the cursor and drop the selection and the undo
  // history.
  if (edit_->text() != replacement) {
    // setText emits textChanged just as typing does, so the signal is blocked until the end of
    // this block.
    const QSignalBlocker quiet(edit_);
    edit_->setText(replacement);
  }
}

std::string TEdit::Kept(const std::string& text) {
  // The limit counts UTF-16 units, so a character outside the basic plane takes two.
  return QString::fromStdString(text).left(EditBox::kMaxLength).toStdString();
}

}  // namespace toolkit
