// What a form does alike on every window system: its controls, in
// creation order, what the layout gives, the client size asked for, the
// canvas that keeps what it paints and the band over it. Each side gives
// the rest (toolkit/<side>/Form.cpp).
#include "toolkit/TForm.h"

#include <algorithm>
#include <utility>

#include "toolkit/TApplication.h"
#include "toolkit/logic/Scaling.h"

namespace toolkit {

TForm::TForm(const TFormSpec& spec)
    : spec_(spec), textHeight_(TextHeightAt(ScreenPixelsPerInch())), native_(NewSidePart<Native>()), commands_(*this) {
  MakeWindow();
}

// The window goes first, with every widget in it, then the controls that
// knew those widgets (components_ lies before native_).
TForm::~TForm() = default;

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

void TForm::PaintControlsOnClient(TControl::ClientPainter& client) const {
  for (const auto& component : components_)
    if (component->Visible()) component->PaintOnClient(client);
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

void TForm::EndCreation() {
  const std::vector<TWinControl*> order = InTabOrder();
  const auto first = std::find_if(order.begin(), order.end(), [](TWinControl* control) { return control->Visible(); });
  OrderControls(order, first == order.end() ? nullptr : *first);
  created_ = true;
  ControlsChanged();
}

void TForm::ControlsChanged() {
  if (created_) FitContent();  // EndCreation lays out once for all the controls
}

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  Place();
}

Placement TForm::PlacementNow() const {
  const int x = ScrollX(), y = ScrollY();
  return {x, y, PixelRect{x, y, x + ClientWidth(), y + ClientHeight()}};
}

void TForm::Repaint() {
  canvas_.Erase();
  RepaintAll();
}

void TForm::WhenPlaced(std::function<void()> handler) {
  if (placed_)
    Application->Queue(std::move(handler));
  else
    whenPlaced_.push_back(std::move(handler));
}

void TForm::Placed() {
  if (placed_) return;
  placed_ = true;
  for (std::function<void()>& handler : std::exchange(whenPlaced_, {})) Application->Queue(std::move(handler));
}

void TForm::ShowBand(const canvas::PixelRect& band) {
  if (band == band_) return;
  for (const canvas::PixelRect& changed : {band_, band})
    if (!changed.Empty()) InvalidateContent(changed);
  band_ = band;
}

canvas::PixelRect TForm::TMarker::Covers() const {
  canvas::PixelRect all = LabelBox;
  for (const canvas::Primitive& p : Shape) {
    const canvas::PixelRect r = canvas::PaintedBounds(p);
    if (all.Empty()) {
      all = r;
      continue;
    }
    all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
           std::max(all.Bottom, r.Bottom)};
  }
  return all;
}

void TForm::ShowMarker(TMarker marker) {
  if (marker == marker_) return;
  for (const canvas::PixelRect& changed : {marker_.Covers(), marker.Covers()})
    if (!changed.Empty()) InvalidateContent(changed);
  marker_ = std::move(marker);
}

void TForm::SetKeyCapture(std::function<bool(TKey key)> capture) {
  const bool before = static_cast<bool>(keyCapture_);
  keyCapture_ = std::move(capture);
  if (before != static_cast<bool>(keyCapture_)) KeyCaptureChanged();
}

}  // namespace toolkit
