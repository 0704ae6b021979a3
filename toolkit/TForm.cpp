// What a form does alike on every window system: its controls, in
// creation order, and what the layout gives.
#include "toolkit/TForm.h"

#include <algorithm>

#include "toolkit/logic/Scaling.h"

namespace toolkit {

int TForm::Scaled(int value) const { return ScaleLayout(value, textHeight_); }

TBounds TForm::Scaled(const TBounds& b) const {
  return {Scaled(b.Left), Scaled(b.Top), Scaled(b.Width), Scaled(b.Height)};
}

TLabel& TForm::AddLabel(std::string name, TBounds bounds, std::string caption, TColor color, TFont font) {
  auto label = std::make_unique<TLabel>(*this, std::move(name), bounds, std::move(caption), color, std::move(font));
  TLabel& created = *label;
  components_.push_back(std::move(label));
  ControlsChanged();
  return created;
}

TEdit& TForm::AddEdit(std::string name, TBounds bounds, TColor color, TFont font, int tabOrder, bool visible) {
  auto edit = std::make_unique<TEdit>(*this, std::move(name), bounds, color, std::move(font), tabOrder);
  TEdit& created = *edit;
  components_.push_back(std::move(edit));
  created.SetVisible(visible);
  return created;
}

TButton& TForm::AddButton(std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder,
                          TCursor cursor) {
  auto button =
      std::make_unique<TButton>(*this, std::move(name), bounds, std::move(caption), std::move(font), tabOrder, cursor);
  TButton& created = *button;
  components_.push_back(std::move(button));
  ControlsChanged();
  return created;
}

std::vector<TWinControl*> TForm::InTabOrder() const {
  std::vector<TWinControl*> order;
  for (const auto& component : components_)
    if (auto* windowed = dynamic_cast<TWinControl*>(component.get())) order.push_back(windowed);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

int TForm::ScrollRangeX() const {
  int range = 0;
  for (const auto& component : components_)
    if (component->Visible()) range = std::max(range, component->Bounds().Right());
  return range;
}

int TForm::ScrollRangeY() const {
  int range = 0;
  for (const auto& component : components_)
    if (component->Visible()) range = std::max(range, component->Bounds().Bottom());
  return range;
}

void TForm::SetToolTip(std::function<std::string(int x, int y)> text) { toolTip_ = std::move(text); }
std::string TForm::ToolTipAt(int x, int y) const { return toolTip_ ? toolTip_(x, y) : std::string(); }

}  // namespace toolkit
