// What a form does alike on every window system: its controls, in
// creation order, what the layout gives, the client size asked for, the
// canvas that keeps what it paints, the band and the marker over it, the
// pointer's and the captured keys' events run as events. Each side gives
// the window (FormSide in Side.h).
#include "toolkit/TForm.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "toolkit/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/logic/FontSizing.h"

namespace toolkit {

// Holds the form's state and leaves the window work to FormSide. Controls are added first;
// EndCreation then orders them, picks the first focus and lets layout changes through to the side.
// Painting is kept in content coordinates, so band and marker changes only invalidate the areas
// they touch. Input arrives from the side through the pointer and key methods, which run the
// program's handlers by Dispatch and hand back whether the event was taken. Work that needs the
// final window size waits in whenPlaced_ until Placed is called.
TForm::TForm(const TFormSpec& spec)
    : spec_(spec),
      textHeight_(TextHeightAt(FormSide::ScreenPixelsPerInch())),
      native_(NewSidePart<Native>()),
      commands_(*this) {
  FormSide::Make(*this);
}

// The window goes first, with every widget in it, then the controls that
// knew those widgets (components_ lies before native_).
TForm::~TForm() = default;

int TForm::FontSized(int value) const { return FontSizedLayout(value, textHeight_); }

TBounds TForm::FontSized(const TBounds& b) const {
  return {FontSized(b.Left), FontSized(b.Top), FontSized(b.Width), FontSized(b.Height)};
}

TLabel& TForm::AddLabel(std::string name, TBounds bounds, std::string caption, TColor color, TFont font) {
  auto label = std::make_unique<TLabel>(*this, std::move(name), bounds, std::move(caption), color, std::move(font));
  // Taken before the pointer moves into the list. The list holds pointers, so the reference stays
  // good when later additions make it grow.
  TLabel& created = *label;
  components_.push_back(std::move(label));
  ControlsChanged();
  return created;
}

TEdit& TForm::AddEdit(std::string name, TBounds bounds, TColor color, TFont font, int tabOrder, bool visible) {
  auto edit = std::make_unique<TEdit>(*this, std::move(name), bounds, color, std::move(font), tabOrder);
  TEdit& created = *edit;
  components_.push_back(std::move(edit));
  // Set only once the edit is in components_, where the scroll ranges and the tab order look for
  // controls.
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
  // Stable, so controls with equal tab orders keep their creation order: orders 2, 1, 1 give the
  // second control, the third, then the first.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

void TForm::PaintControlsOnClient(TControl::ClientPainter& client) const {
  for (const auto& component : components_)
    if (component->Visible()) component->PaintOnClient(client);
}

int TForm::ScrollRangeX() const {
  int range = 0;
  // Hidden controls do not widen the range, and starting from 0 keeps it from going negative or
  // being undefined on a form without controls.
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
  // The first focus goes to the earliest visible control in tab order; with none visible the side
  // gets a null pointer.
  const auto first = std::find_if(order.begin(), order.end(), [](TWinControl* control) { return control->Visible(); });
  FormSide::OrderControls(*this, order, first == order.end() ? nullptr : *first);
  // Must precede the call below, since ControlsChanged does nothing while created_ is false.
  created_ = true;
  ControlsChanged();
}

void TForm::ControlsChanged() {
  if (created_) FormSide::FitContent(*this);  // EndCreation lays out once for all the controls
}

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  FormSide::Place(*this);
}

Placement TForm::PlacementNow() const {
  // The visible area in content coordinates: scrolled to (30, 50) with a 400 x 300 client area, it
  // runs from (30, 50) to (430, 350).
  const int x = ScrollX(), y = ScrollY();
  return {x, y, PixelRect{x, y, x + ClientWidth(), y + ClientHeight()}};
}

void TForm::Repaint() {
  // Erased before the side repaints, or the old painting would still be there to be drawn again.
  canvas_.Erase();
  FormSide::RepaintAll(*this);
}

void TForm::Show() { FormSide::Show(*this); }
int TForm::ClientWidth() const { return FormSide::ClientWidth(*this); }
int TForm::ClientHeight() const { return FormSide::ClientHeight(*this); }
double TForm::DevicePixelRatio() const { return FormSide::DevicePixelRatio(*this); }
int TForm::TextWidth(const std::string& text) const { return FormSide::TextWidth(*this, text); }
int TForm::ScrollX() const { return FormSide::ScrollX(*this); }
int TForm::ScrollY() const { return FormSide::ScrollY(*this); }
void TForm::InvalidateContent(const canvas::PixelRect& area) { FormSide::InvalidateContent(*this, area); }

void TForm::DescribeImage(const canvas::PixelRect& area, const std::string& name, const std::string& description) {
  FormSide::DescribeImage(*this, area, name, description);
}
void TForm::Announce(const std::string& text) { FormSide::Announce(*this, text); }
void TForm::FocusImage(bool on) { FormSide::FocusImage(*this, on); }
void TForm::DescribeWindow(const std::string& description) { FormSide::DescribeWindow(*this, description); }

bool TForm::OpenContextMenuFromKeyboard() {
  const std::optional<std::pair<int, int>> anchor = commands_.KeyboardMenuPoint();
  if (!anchor) return false;
  // The anchor is a client point. The coverage test needs it as it is, while the menu's position
  // on the screen needs it converted, so both are passed on.
  const auto [x, y] = FormSide::ScreenPoint(*this, anchor->first, anchor->second);
  return commands_.OpenContextMenu(anchor->first, anchor->second, x, y);
}

void TForm::WhenPlaced(std::function<void()> handler) {
  // Even on a placed window the handler is queued, not called here, so the caller always finishes
  // its own step first.
  if (placed_)
    QueueEvent(std::move(handler));
  else
    whenPlaced_.push_back(std::move(handler));
}

void TForm::Placed() {
  if (placed_) return;
  placed_ = true;
  // The waiting list is emptied as it is read, and placed_ is already set, so each handler is
  // queued once and later ones go straight to the queue.
  for (std::function<void()>& handler : std::exchange(whenPlaced_, {})) QueueEvent(std::move(handler));
}

void TForm::ShowBand(const canvas::PixelRect& band) {
  if (band == band_) return;
  // Both the old and the new area are invalidated: the first to remove the band, the second to
  // draw it. An empty one, as when a band first appears or is removed, is skipped.
  for (const canvas::PixelRect& changed : {band_, band})
    if (!changed.Empty()) InvalidateContent(changed);
  band_ = band;
}

canvas::PixelRect TForm::TMarker::Covers() const {
  canvas::PixelRect all = LabelBox;
  for (const canvas::Primitive& p : Shape) {
    const canvas::PixelRect r = canvas::PaintedBounds(p);
    // An empty box is replaced, not merged, since its zero coordinates would stretch the result to
    // the origin. With no label box, shapes spanning 10 to 20 and 15 to 40 across give 10 to 40.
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
  // An unchanged marker causes no repainting. Otherwise the old marker's area must be worked out
  // before the assignment below overwrites it.
  if (marker == marker_) return;
  for (const canvas::PixelRect& changed : {marker_.Covers(), marker.Covers()})
    if (!changed.Empty()) InvalidateContent(changed);
  marker_ = std::move(marker);
}

void TForm::SetKeyCapture(std::function<bool(TKey key)> capture) {
  const bool before = static_cast<bool>(keyCapture_);
  keyCapture_ = std::move(capture);
  // The side is told only when capturing starts or stops; replacing one capture with another
  // leaves its watch as it is.
  if (before != static_cast<bool>(keyCapture_)) FormSide::WatchKeys(*this, static_cast<bool>(keyCapture_));
}

bool TForm::PointerPressed(int x, int y, TDrag kind) {
  // Stays false without a handler, so the side begins no drag.
  bool taken = false;
  if (pointer_.OnPress) Dispatch([&] { taken = pointer_.OnPress(x, y, kind); });
  return taken;
}

void TForm::PointerDragged(int x, int y) {
  if (pointer_.OnDrag) Dispatch([&] { pointer_.OnDrag(x, y); });
}

void TForm::PointerHovered(int x, int y) {
  if (pointer_.OnHover) Dispatch([&] { pointer_.OnHover(x, y); });
}

void TForm::PointerReleased(int x, int y) {
  if (pointer_.OnRelease) Dispatch([&] { pointer_.OnRelease(x, y); });
}

void TForm::DragCancelled() {
  // DispatchEnd instead of Dispatch, because the end of a drag must reach the program even while a
  // failure is being reported.
  if (pointer_.OnCancel) DispatchEnd(pointer_.OnCancel);
}

bool TForm::WheelTurned(int x, int y, int delta) {
  bool taken = false;
  if (pointer_.OnWheel) Dispatch([&] { taken = pointer_.OnWheel(x, y, delta); });
  return taken;
}

bool TForm::KeyPressed(TKey key) {
  if (!keyCapture_) return false;
  // (a copy: the capture may end itself, Escape's)
  const std::function<bool(TKey)> capture = keyCapture_;
  bool taken = true;  // (a key the capture failed on was its own)
  Dispatch([&] { taken = capture(key); });
  return taken && key != TKey::Leave;
}

void TForm::TurnedToControl() {
  if (!keyCapture_) return;
  // Copied because the capture may call SetKeyCapture, which would otherwise destroy the function
  // while it runs. Its answer is dropped: the control gets the user's action either way.
  const std::function<bool(TKey)> capture = keyCapture_;
  Dispatch([&] { capture(TKey::Leave); });
}

}  // namespace toolkit
