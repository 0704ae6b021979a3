#include "toolkit/qt/EditBox.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <string_view>

#include "toolkit/logic/TextUnits.h"

namespace toolkit {
namespace {

// While a box takes or leaves the focus: the box and what handled the
// accessibility updates before.
const QObject* focusing = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

// Passes every update on but the caret and selection of that box.
void WithoutFocusingCaret(QAccessibleEvent* event) {
  const bool caret = event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
  if (caret && event->object() == focusing) return;
  const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(previousHandler);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(self);
}

// Runs `change` of the focus with the box's caret and selection updates
// held back.
template <class Change>
void WithCaretHeldBack(const EditBox* box, Change change) {
  if (!QAccessible::isActive() || focusing) {
    change();
    return;
  }
  focusing = box;
  previousHandler = QAccessible::installUpdateHandler(&WithoutFocusingCaret);
  change();
  QAccessible::installUpdateHandler(previousHandler);
  focusing = nullptr;
}

class AccessibleBox : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleBox(EditBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Box()->isReadOnly())
      state.readOnly = true;
    else
      state.editable = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value && !Box()->text().isEmpty()) return Box()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) Box()->setText(text);
  }

  // ---- the text ----
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return Box()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  // By character, word, sentence, line or whole, each answered at once by
  // the toolkit's own rules (Qt's own word search can spin for good on
  // some texts).
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return Answer(UnitAt, offset, type, startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    return Answer(UnitBefore, offset, type, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    return Answer(UnitAfter, offset, type, startOffset, endOffset);
  }
  // One run over the whole text, with no attributes: a screen reader that
  // splits the text by its runs reads it whole.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // ---- caret and selection ----
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Box()->hasSelectedText()) return;
    *startOffset = Box()->selectionStart();
    *endOffset = Box()->selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Box()->setSelection(startOffset, endOffset - startOffset);
  }

  // ---- places on the screen ----
  QRect characterRect(int offset) const override {
    const QRect box = Box()->CharacterRect(offset);
    return QRect(Box()->mapToGlobal(box.topLeft()), box.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Box()->mapFromGlobal(point);
    return Box()->rect().contains(local) ? Box()->cursorPositionAt(local) : -1;
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Box()->setCursorPosition(endIndex);
    Box()->setCursorPosition(startIndex);
  }

  // ---- editing ----
  void deleteText(int startOffset, int endOffset) override {
    Box()->setText(Box()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override { Box()->setText(Box()->text().insert(offset, text)); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  EditBox* Box() const { return static_cast<EditBox*>(widget()); }

  static TextUnit UnitOf(QAccessible::TextBoundaryType type) {
    switch (type) {
      case QAccessible::CharBoundary: return TextUnit::Character;
      case QAccessible::WordBoundary: return TextUnit::Word;
      case QAccessible::SentenceBoundary: return TextUnit::Sentence;
      case QAccessible::ParagraphBoundary: return TextUnit::Paragraph;
      case QAccessible::LineBoundary: return TextUnit::Line;
      default: return TextUnit::Whole;
    }
  }
  QString Answer(TextSpan (*find)(std::u16string_view, int, TextUnit), int offset, QAccessible::TextBoundaryType type,
                 int* startOffset, int* endOffset) const {
    const QString text = Box()->text();
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    const TextSpan span = find(units, offset, UnitOf(type));
    *startOffset = span.Start;
    *endOffset = span.End;
    return text.mid(span.Start, span.End - span.Start);
  }
};

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) { setMaxLength(kMaxLength); }

QRect EditBox::CharacterRect(int offset) const {
  // From the caret, which the box knows the place of, by the advance of
  // the text between.
  const QFontMetrics metrics(font());
  const QString shown = text();
  const QRect caret = cursorRect();
  const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                metrics.horizontalAdvance(shown.left(cursorPosition()));
  const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
  return {x, caret.top(), width, caret.height()};
}

// Qt tells of the focus once the box has taken it, after the caret and
// the selection it set on the way (Tab selects the text); a screen reader
// that follows the caret takes the box for the focus already and says
// nothing of it. Those updates are held back: the focus is spoken with
// the box's name and description, and the caret and selection are read
// from the box. Leaving, the box drops its selection, which is not news.
void EditBox::focusInEvent(QFocusEvent* event) {
  WithCaretHeldBack(this, [&] { QLineEdit::focusInEvent(event); });
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  WithCaretHeldBack(this, [&] { QLineEdit::focusOutEvent(event); });
}

QAccessibleInterface* AccessibleEditBox(EditBox* box) { return new AccessibleBox(box); }

}  // namespace toolkit
