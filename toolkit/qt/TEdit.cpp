/*
 * Shows a text in an edit box and reports the user's changes through OnChange. The widget itself
 * holds the text: Text reads it back from there, and ShowText replaces it without raising
 * OnChange.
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
    : TWinControl(form, std::move(name), bounds, color, std::move(font), tabOrder) {
  auto* edit = new EditBox(ClientOf(form));
  Attach({edit});
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  palette.setColor(QPalette::Text, ToQColor(Font().Color));
  edit->setPalette(palette);
  // Typing (and pasting, cutting, undoing) changes the text as an event.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
    if (OnChange) Dispatch(OnChange);
  });
}

namespace {

EditBox* BoxOf(const TEdit& edit) { return static_cast<EditBox*>(WidgetOf(edit)); }

}  // namespace

std::string TEdit::Text() const { return BoxOf(*this)->text().toStdString(); }

void TEdit::ShowText(const std::string& text) {
  const QString replacement = QString::fromStdString(text);
  EditBox* edit = BoxOf(*this);
  // Setting an equal text would still move the cursor and drop the undo history.
  if (edit->text() != replacement) {
    const QSignalBlocker quiet(edit);
    edit->setText(replacement);
  }
}

// Cuts by UTF-16 units, not bytes: a letter that takes two bytes in UTF-8 can count as one.
std::string TEdit::Kept(const std::string& text) {
  return QString::fromStdString(text).left(EditBox::kMaxLength).toStdString();
}

}  // namespace toolkit
