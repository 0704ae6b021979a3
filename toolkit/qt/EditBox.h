// The widget of an edit box: a line edit whose screen-reader side is the
// toolkit's own, so that what a screen reader says of it is the same on
// every Qt version.
#pragma once

#include <QLineEdit>

#include "toolkit/TEdit.h"

class QAccessibleInterface;

namespace toolkit {

class EditBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditBox(QWidget* parent);

  // The most characters (UTF-16 units) a box keeps, as edit boxes do.
  static constexpr int kMaxLength = static_cast<int>(TEdit::kMaxLength);

  // Where the character at `offset` stands in the box, in its coordinates.
  QRect CharacterRect(int offset) const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// What screen readers get of `box`: its name, description and text,
// caret and selection; its text as one run without attributes.
QAccessibleInterface* AccessibleEditBox(EditBox* box);

}  // namespace toolkit
