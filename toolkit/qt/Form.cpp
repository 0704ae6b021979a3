#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TForm.h"
#include "toolkit/logic/FontSizing.h"
#include "toolkit/logic/WindowPlacement.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/ClientSurface.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/ScrollWindow.h"
#include "toolkit/qt/WindowStyle.h"

namespace toolkit {
// Instantiated here, where FormWidgets.h has made TForm::Native a complete type.
template struct SidePartEnd<TForm::Native>;
template SidePart<TForm::Native> NewSidePart<TForm::Native>();

int FormSide::ScreenPixelsPerInch() {
  // Without a primary screen the design resolution is used, so the result is still usable for
  // scaling.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPixelsPerInch;
}

void FormSide::Make(TForm& form) {
  TForm::Native& native = *form.native_;
  const TFormSpec& spec = form.spec_;
  // The content size is worked out anew at each call, so it follows the form's current scroll
  // range and font. The form is captured by reference and must outlive these calls.
  native.window = std::make_unique<ScrollWindow>(
      [&form] { return QSize(form.FontSized(form.ScrollRangeX()), form.FontSized(form.ScrollRangeY())); });
  auto surface = std::make_unique<ClientSurface>(form, *native.window);
  native.surface = surface.get();
  native.window->setWindowTitle(QString::fromStdString(spec.Caption));
  // The window's own look, whatever the desktop's (its dialogs keep theirs).
  UseWindowStyle(native.window.get());
  QPalette palette = WindowPalette();
  palette.setColor(QPalette::Window, ToQColor(spec.Color));
  native.window->setPalette(palette);
  native.window->setFont(ToQFont(spec.Font, form.TextHeight()));
  if (spec.Icon) native.window->setWindowIcon(QIcon(QPixmap(spec.Icon)));
  // The window takes ownership of the surface here; native.surface stays behind as a plain pointer
  // that must not be deleted.
  native.window->setWidget(surface.release());
  UseWindowStyle(native.surface);
  native.window->move(spec.Left, spec.Top);
  native.window->resize(spec.Width, spec.Height);
}

void FormSide::OrderControls(TForm&, const std::vector<TWinControl*>& order, TWinControl* first) {
  // Links neighbours pairwise: A, B, C gives A to B, then B to C. Starting at 1 leaves an empty or
  // one-element order alone.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
  if (first) first->SetFocus();
}

// The layout gives the outer frame, or a client size asked for gives it
// with the frame and the scroll bars around. Until the window system
// frames the window its frame is taken as none; once it is known, the
// client is shrunk by it. On a screen too small for it, the frame is moved
// and shrunk to the available area (the content scrolls).
void FormSide::Place(TForm& form) {
  TForm::Native& native = *form.native_;
  const TFormSpec& spec = form.spec_;
  const QScreen* screen = native.window->screen() ? native.window->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  // Both sums are 0 until OnFramed has stored the real margins.
  const int frameWidth = native.frame.left() + native.frame.right();
  const int frameHeight = native.frame.top() + native.frame.bottom();
  TBounds laidOut{spec.Left, spec.Top, spec.Width, spec.Height};
  // A requested client size replaces only the width and height; the position stays the one from
  // the spec. If the window needs 400 by 300 and the frame takes 8 left, 8 right, 30 top and 8
  // bottom, the outer size is 416 by 338.
  if (form.clientWidth_ > 0) {
    const QSize inner = native.window->SizeForClient(QSize(form.clientWidth_, form.clientHeight_));
    laidOut.Width = inner.width() + frameWidth;
    laidOut.Height = inner.height() + frameHeight;
  }
  const TBounds outer = FitToScreen(laidOut, ToBounds(available));
  // Qt's move positions the outer frame while resize sets the size inside it, so the frame is
  // subtracted only from the size. The 416 by 338 above, if it fits the screen, becomes 400 by 300
  // again.
  native.window->move(outer.Left, outer.Top);
  native.window->AwaitSize(QSize(outer.Width - frameWidth, outer.Height - frameHeight));
  native.window->resize(outer.Width - frameWidth, outer.Height - frameHeight);
}

void FormSide::Show(TForm& form) {
  TForm::Native& native = *form.native_;
  // Both callbacks are set before show, so that a frame reported during showing is not missed. The
  // first Place works with the frame known so far, the one from OnFramed with the real one.
  native.window->OnFramed = [&form](QMargins frame) {
    form.native_->frame = frame;
    Place(form);
  };
  native.window->OnPlaced = [&form] { form.Placed(); };
  Place(form);
  native.window->show();
}

double FormSide::DevicePixelRatio(const TForm& form) { return form.native_->window->devicePixelRatioF(); }

// The viewport leaves out the scroll bars, so the client size shrinks when they appear.
int FormSide::ClientWidth(const TForm& form) { return form.native_->window->viewport()->width(); }
int FormSide::ClientHeight(const TForm& form) { return form.native_->window->viewport()->height(); }

int FormSide::ScrollX(const TForm& form) { return form.native_->window->ScrollOffset().x(); }
int FormSide::ScrollY(const TForm& form) { return form.native_->window->ScrollOffset().y(); }

// The client surface is the content: a client point lies at the scroll
// position from its origin.
std::pair<int, int> FormSide::ScreenPoint(const TForm& form, int x, int y) {
  // With the content scrolled by 50, client x 10 is surface x 60.
  const QPoint global = form.native_->surface->mapToGlobal(QPoint(x + ScrollX(form), y + ScrollY(form)));
  return {global.x(), global.y()};
}

int FormSide::TextWidth(const TForm& form, const std::string& text) {
  return QFontMetrics(ToQFont(form.Font(), form.TextHeight())).horizontalAdvance(QString::fromStdString(text));
}

void FormSide::FitContent(TForm& form) {
  form.native_->window->FitContent();
  form.native_->surface->update();
}

// The client surface is the content: its coordinates are the content's.
void FormSide::InvalidateContent(TForm& form, const canvas::PixelRect& area) {
  form.native_->surface->update(ToQRect(area));
}

// Unlike update, which queues the painting, repaint paints before it returns.
void FormSide::RepaintAll(TForm& form) { form.native_->surface->repaint(); }

void FormSide::WatchKeys(TForm& form, bool watch) { form.native_->surface->WatchKeys(watch); }

void FormSide::DescribeImage(TForm& form, const canvas::PixelRect& area, const std::string& name,
                             const std::string& description) {
  TForm::Native& native = *form.native_;
  // Made at the first description and reused after that; later calls only move and rename it.
  if (!native.image) {
    native.image = new AccessibleStandIn(native.surface, QAccessible::Graphic, {}, {});
    native.image->lower();  // below the windowed controls, like the canvas
  }
  native.image->setGeometry(ToQRect(area));
  native.image->setAccessibleName(QString::fromStdString(name));
  native.image->setAccessibleDescription(QString::fromStdString(description));
  native.image->show();
}

void FormSide::Announce(TForm& form, const std::string& text) {
  // Qualified because the plain name would find this member instead of the free function.
  toolkit::Announce(form.native_->window.get(), QString::fromStdString(text));
}

void FormSide::FocusImage(TForm& form, bool on) {
  TForm::Native& native = *form.native_;
  AccessibleStandIn* image = native.image;
  if (!image) return;
  if (on) {
    // A second call must not go on: it would record the image itself as the place to return the
    // focus to.
    if (image->hasFocus()) return;
    native.focusBeforeImage = QApplication::focusWidget();
    image->setFocusPolicy(Qt::ClickFocus);  // (never Tab's)
    image->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The focus goes back only if the image still has it and the earlier widget still exists; if the
  // user has moved elsewhere, it stays there. The policy and the remembered widget are reset in
  // either case.
  if (image->hasFocus() && native.focusBeforeImage) native.focusBeforeImage->setFocus(Qt::OtherFocusReason);
  image->setFocusPolicy(Qt::NoFocus);
  native.focusBeforeImage = nullptr;
}

void FormSide::DescribeWindow(TForm& form, const std::string& description) {
  form.native_->window->setAccessibleDescription(QString::fromStdString(description));
}

ScrollWindow* WindowOf(const TForm& form) { return form.NativeSide().window.get(); }
ClientSurface* ClientOf(const TForm& form) { return form.NativeSide().surface; }

void ScrollTo(const TForm& form, int x, int y) {
  // The scroll bars clamp to their range, so a point too far right or down scrolls only to the
  // end.
  WindowOf(form)->horizontalScrollBar()->setValue(x);
  WindowOf(form)->verticalScrollBar()->setValue(y);
}

}  // namespace toolkit
