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
  // As typing or setting the text in the window: a change of a or b runs
  // their change handler.
  void SetText(Box box, const std::string& text) override;
  void SetVisible(Box, bool) override {}
  // Draws nowhere: the plot record of the draw keeps what was drawn.
  canvas::Canvas& Canvas() override;
  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }

 private:
  static std::size_t Index(Box box) { return static_cast<std::size_t>(box) - 1; }

  std::array<std::string, 13> texts_;
  int clientWidth_, clientHeight_;
};

}  // namespace ui
