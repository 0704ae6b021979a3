/*
 * Builds a scrolling window from a spec and owns its controls, its canvas and the surface they lie
 * on. Controls are appended in creation order; EndCreation then derives the tab order from them
 * and gives the first focus. Bounds stay in layout pixels and are scaled where they are used. The
 * scroll range is not stored but worked out from the visible controls, so whatever changes these
 * must end in ControlsChanged.
 */
#include "toolkit/TForm.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "toolkit/Scaling.h"
#include "toolkit/qt/ClientSurface.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/ScrollWindow.h"
#include "toolkit/qt/WindowCanvas.h"

namespace toolkit {
namespace {

// Without a primary screen the design's own density is taken. The vertical density counts, rounded
// to the nearest integer: 95.6 gives 96.
int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPixelsPerInch;
}

}  // namespace

// The window gets a callback for its content size, not a number: each call reads the controls of
// that moment and scales the result to this screen.
TForm::TForm(const TFormSpec& spec)
    : spec_(spec),
      textHeight_(TextHeightAt(ScreenPixelsPerInch())),
      window_(new ScrollWindow([this] { return QSize(Scaled(ScrollRangeX()), Scaled(ScrollRangeY())); })),
      canvas_(std::make_unique<WindowCanvas>(*window_)),
      surface_(new ClientSurface(*this, *canvas_)) {
  window_->setWindowTitle(QString::fromStdString(spec_.Caption));
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, ToQColor(spec_.Color));
  window_->setPalette(palette);
  window_->setFont(ToQFont(spec_.Font, textHeight_));
  if (spec_.Icon) window_->setWindowIcon(QIcon(QPixmap(spec_.Icon)));
  window_->setWidget(surface_);
  window_->move(spec_.Left, spec_.Top);
  // Qt's resize sets the size without the frame, so the outer size is only a first value here;
  // Show corrects it.
  window_->resize(spec_.Width, spec_.Height);
}

// The order matters: the surface holds a reference to the canvas, so the window that owns the
// surface goes first. The controls go last and by then point to deleted widgets, so their
// destructors must not touch them.
TForm::~TForm() {
  delete window_;  // the widgets and the client surface
  canvas_.reset();
  components_.clear();
}

int TForm::Scaled(int value) const { return ScaleLayout(value, textHeight_); }

TBounds TForm::Scaled(const TBounds& b) const {
  return {Scaled(b.Left), Scaled(b.Top), Scaled(b.Width), Scaled(b.Height)};
}

TLabel& TForm::AddLabel(std::string name, TBounds bounds, std::string caption, TColor color, TFont font) {
  auto label = std::make_unique<TLabel>(*this, std::move(name), bounds, std::move(caption), color, std::move(font));
  // The reference is taken before the pointer is moved away. It stays valid while the list grows,
  // because the list moves pointers and not the controls.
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

// Only windowed controls take part: labels fail the cast and stay out of the tab order.
void TForm::EndCreation() {
  std::vector<TWinControl*> order;
  for (const auto& component : components_)
    if (auto* windowed = dynamic_cast<TWinControl*>(component.get())) order.push_back(windowed);
  // Equal tab orders keep their creation order: controls created with 2, 0, 0 are visited second,
  // third, first.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  // Qt links two widgets at a time, so the chain is built from neighbouring pairs; with fewer than
  // two controls there is nothing to link.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
  // The focus goes to the first control in tab order that can take it.
  for (TWinControl* control : order) {
    if (control->Visible()) {
      control->SetFocus();
      break;
    }
  }
  ControlsChanged();
}

// The name must match exactly. Among duplicates the control created first is found; nullptr means
// none. The form keeps ownership.
TControl* TForm::FindComponent(const std::string& name) const {
  for (const auto& component : components_)
    if (component->Name() == name) return component.get();
  return nullptr;
}

void TForm::Show() {
  window_->show();
  // The layout gives the outer size; once the window system has framed the
  // window, the client is shrunk by the frame.
  QTimer::singleShot(0, window_, [this] {
    // A spec of 400 by 300 with a frame of 16 by 39 leaves a client of 384 by 261. With no frame
    // reported the size stays as it is.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    if (frame.width() > 0 || frame.height() > 0)
      window_->resize(spec_.Width - frame.width(), spec_.Height - frame.height());
  });
}

int TForm::ClientWidth() const { return window_->viewport()->width(); }
int TForm::ClientHeight() const { return window_->viewport()->height(); }

// In layout pixels, unscaled, and at least 0. With right edges at 120 and 300 the range is 300, or
// 120 once the second control is hidden.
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

// The content is fitted first, so that the paint sees the new extent. update() only schedules that
// paint, so several changes in a row can share one.
void TForm::ControlsChanged() {
  window_->FitContent();
  surface_->update();
}

canvas::Canvas& TForm::Canvas() { return *canvas_; }

// The canvas is erased first; otherwise the immediate paint would bring back what it retained.
void TForm::Repaint() {
  canvas_->Erase();
  surface_->repaint();
}

std::size_t TForm::RetainedPrimitiveCount() const { return canvas_->Retained().Size(); }

QWidget* TForm::Window() const { return window_; }
QWidget* TForm::ClientWidget() const { return surface_; }

// The scroll bars clamp the values to their range, so a position beyond the content ends at its
// edge.
void TForm::ScrollTo(int x, int y) {
  window_->horizontalScrollBar()->setValue(x);
  window_->verticalScrollBar()->setValue(y);
}

}  // namespace toolkit
