// The thirteen boxes of a fresh window as plain texts, with the window's
// change handlers: the command line runs the draw command on them exactly
// as if the texts had been typed into the window. Nothing is shown, so
// whether a box would be visible is not kept.
#pragma once

#include <array>
#include <string>

#include "ui/DrawCommand.h"

namespace ui {

class TextBoxes : public DrawView {
 public:
  // A fresh window whose client area is `clientWidth` x `clientHeight`.
  TextBoxes(int clientWidth, int clientHeight);

  std::string Text(Box box) const override;
  // As typing or setting the text in the window: a change runs the box's
  // change rule.
  void SetText(Box box, const std::string& text) override;
  void SetVisible(Box, bool) override {}
  // Draws nowhere: the plot record of the draw keeps what was drawn.
  canvas::Canvas& Canvas() override;
  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }

 private:
  std::array<std::string, kBoxes.size()> texts_;
  int clientWidth_, clientHeight_;
};

}  // namespace ui
