/*
 * Stores the boxes' texts in an array and runs the change rule on each real change, while drawing
 * calls go to a canvas that ignores them.
 */
#include "ui/TextBoxes.h"

namespace ui {
namespace {

class NoCanvas : public canvas::Canvas {
 public:
  void SetPenColor(canvas::TColor) override {}
  void SetBrushColor(canvas::TColor) override {}
  void Rectangle(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
};

}  // namespace

TextBoxes::TextBoxes(int clientWidth, int clientHeight) : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

std::string TextBoxes::Text(Box box) const { return texts_[IndexOf(box)]; }

void TextBoxes::SetText(Box box, const std::string& text) {
  if (texts_[IndexOf(box)] == text) return;
  // Stored before the rule runs, so a rule that reads this box finds the new text.
  texts_[IndexOf(box)] = text;
  BoxChanged(*this, box);
}

canvas::Canvas& TextBoxes::Canvas() {
  static NoCanvas nowhere;
  return nowhere;
}

}  // namespace ui
