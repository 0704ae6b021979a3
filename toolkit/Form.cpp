#include "toolkit/Form.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "toolkit/QtBridge.h"
#include "toolkit/Scaling.h"

namespace toolkit {

// ---- the client area's content: background, labels, plot layer ----

class TForm::Surface : public QWidget {
 public:
  Surface(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

  QImage& Layer() { return layer_; }
  void ClearLayer() { layer_.fill(Qt::transparent); }

  // Keeps the layer as large as the content, its pixels in place.
  void FitLayer() {
    if (layer_.width() >= width() && layer_.height() >= height()) return;
    QImage grown(std::max(width(), layer_.width()), std::max(height(), layer_.height()),
                 QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!layer_.isNull()) {
      QPainter painter(&grown);
      painter.drawImage(0, 0, layer_);
    }
    layer_ = std::move(grown);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TForm& form_;
  QImage layer_;
};

// ---- the top-level window: a scroll area around the surface ----

class TForm::ScrollWindow : public QScrollArea {
 public:
  explicit ScrollWindow(TForm& form) : form_(form) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    horizontalScrollBar()->setTracking(true);
  }

  void FitSurface() {
    if (!widget()) return;
    const QSize viewportSize = maximumViewportSize();
    // The content is as large as the scroll range, and at least as large
    // as the client area so that background and canvas cover all of it.
    const int rangeX = form_.Scaled(form_.ScrollRangeX()), rangeY = form_.Scaled(form_.ScrollRangeY());
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool horizontal = rangeX > viewportSize.width();
    const bool vertical = rangeY > viewportSize.height() - (horizontal ? barHeight : 0);
    horizontal = horizontal || (vertical && rangeX > viewportSize.width() - barWidth);
    const int clientWidth = viewportSize.width() - (vertical ? barWidth : 0);
    const int clientHeight = viewportSize.height() - (horizontal ? barHeight : 0);
    widget()->resize(std::max(rangeX, clientWidth), std::max(rangeY, clientHeight));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    FitSurface();
  }

 private:
  TForm& form_;
};

// ---- the canvas on the client area, painting into the retained layer ----

class TForm::WindowCanvas : public plot::Canvas {
 public:
  explicit WindowCanvas(TForm& form) : form_(form) {}
  ~WindowCanvas() override { Flush(); }

  void SetPenColor(TColor color) override { pen_ = ToQColor(color); }
  void SetBrushColor(TColor color) override { brush_ = ToQColor(color); }

  // Outline with the one-pixel pen from (x1, y1) to (x2 - 1, y2 - 1), the
  // inside filled with the brush: the far edges are not painted.
  void Rectangle(int x1, int y1, int x2, int y2) override {
    QPainter& painter = Begin();
    painter.setPen(Pen());
    painter.setBrush(brush_);
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    painter.drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
  }

  void MoveTo(int x, int y) override { current_ = QPoint(x, y); }

  // Both end points are painted; the end becomes the current point.
  void LineTo(int x, int y) override {
    QPainter& painter = Begin();
    painter.setPen(Pen());
    painter.drawLine(current_, QPoint(x, y));
    current_ = QPoint(x, y);
  }

  // Ends the painting in progress; the layer is then complete.
  void Flush() { painter_.reset(); }

 private:
  QPen Pen() const {
    // A square cap paints a cosmetic line's end pixels whatever its direction.
    QPen pen(pen_, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
  }

  // Painting goes into the layer, offset by the scroll position of the
  // moment and clipped to the visible client area.
  QPainter& Begin() {
    Surface& surface = *form_.surface_;
    const QPoint offset(form_.window_->horizontalScrollBar()->value(), form_.window_->verticalScrollBar()->value());
    if (!painter_) {
      surface.FitLayer();
      painter_ = std::make_unique<QPainter>(&surface.Layer());
      painter_->setRenderHint(QPainter::Antialiasing, false);
      surface.update();
    }
    painter_->setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
    painter_->setClipRect(QRect(QPoint(0, 0), QSize(form_.ClientWidth(), form_.ClientHeight())));
    return *painter_;
  }

  TForm& form_;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  QPoint current_;
  std::unique_ptr<QPainter> painter_;
};

void TForm::Surface::paintEvent(QPaintEvent* event) {
  form_.canvas_->Flush();
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), ToQColor(form_.Color()));
  for (const auto& component : form_.Components()) {
    if (component->Windowed() || !component->Visible()) continue;
    const auto& label = static_cast<const TLabel&>(*component);
    const QRect box = form_.Scaled(label.Bounds());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, ToQColor(label.Color()));
    const QString caption = QString::fromStdString(label.Caption());
    QFont font = ToQFont(label.Font(), form_.textHeight_);
    // The labels keep their laid-out sizes; a caption wider than its label
    // in the fallback font is condensed to fit rather than cut.
    const int advance = QFontMetrics(font).horizontalAdvance(caption);
    if (advance > box.width()) font.setStretch(std::max(50, box.width() * 100 / advance));
    painter.setFont(font);
    painter.setPen(ToQColor(label.Font().Color));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    painter.restore();
  }
  if (!layer_.isNull()) painter.drawImage(0, 0, layer_);
}

void TForm::Surface::resizeEvent(QResizeEvent*) {
  form_.canvas_->Flush();
  FitLayer();
}

// ---- the form ----

namespace {

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPixelsPerInch;
}

}  // namespace

TForm::TForm(const TFormSpec& spec)
    : spec_(spec), textHeight_(TextHeightAt(ScreenPixelsPerInch())), window_(new ScrollWindow(*this)) {
  surface_ = new Surface(*this, nullptr);
  canvas_ = std::make_unique<WindowCanvas>(*this);
  window_->setWindowTitle(QString::fromStdString(spec_.Caption));
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, ToQColor(spec_.Color));
  window_->setPalette(palette);
  window_->setFont(ToQFont(spec_.Font, textHeight_));
  if (spec_.Icon) window_->setWindowIcon(QIcon(QPixmap(spec_.Icon)));
  window_->setWidget(surface_);
  window_->move(spec_.Left, spec_.Top);
  window_->resize(spec_.Width, spec_.Height);
}

TForm::~TForm() {
  canvas_->Flush();  // no painter may outlive the layer
  delete window_;    // the widgets, the surface and its layer
  canvas_.reset();
  components_.clear();
}

int TForm::Scaled(int value) const { return ScaleLayout(value, textHeight_); }

QRect TForm::Scaled(const TBounds& b) const {
  return QRect(Scaled(b.Left), Scaled(b.Top), Scaled(b.Width), Scaled(b.Height));
}

QWidget* TForm::Parent() const { return surface_; }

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

void TForm::EndCreation() {
  std::vector<TWinControl*> order;
  for (const auto& component : components_)
    if (component->Windowed()) order.push_back(static_cast<TWinControl*>(component.get()));
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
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
    const QSize frame = window_->frameGeometry().size() - window_->size();
    if (frame.width() > 0 || frame.height() > 0) window_->resize(spec_.Width - frame.width(), spec_.Height - frame.height());
  });
}

int TForm::ClientWidth() const { return window_->viewport()->width(); }
int TForm::ClientHeight() const { return window_->viewport()->height(); }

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

void TForm::ControlsChanged() {
  window_->FitSurface();
  surface_->update();
}

plot::Canvas& TForm::Canvas() { return *canvas_; }

void TForm::Repaint() {
  canvas_->Flush();
  surface_->ClearLayer();
  surface_->repaint();
}

QWidget* TForm::Window() const { return window_; }
QWidget* TForm::ClientWidget() const { return surface_; }

void TForm::ScrollTo(int x, int y) {
  window_->horizontalScrollBar()->setValue(x);
  window_->verticalScrollBar()->setValue(y);
}

}  // namespace toolkit
