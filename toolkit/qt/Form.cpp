#include <QApplication>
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

#include "toolkit/SidePartMade.h"
#include "toolkit/TForm.h"
#include "toolkit/logic/Scaling.h"
#include "toolkit/logic/WindowPlacement.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/ClientSurface.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/ScrollWindow.h"
#include "toolkit/qt/WindowStyle.h"

namespace toolkit {
template struct SidePartEnd<TForm::Native>;
template SidePart<TForm::Native> NewSidePart<TForm::Native>();

int TForm::ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPixelsPerInch;
}

void TForm::MakeWindow() {
  native_->window =
      std::make_unique<ScrollWindow>([this] { return QSize(Scaled(ScrollRangeX()), Scaled(ScrollRangeY())); });
  auto surface = std::make_unique<ClientSurface>(*this, *native_->window);
  native_->surface = surface.get();
  native_->window->setWindowTitle(QString::fromStdString(spec_.Caption));
  // The window's own look, whatever the desktop's (its dialogs keep theirs).
  UseWindowStyle(native_->window.get());
  QPalette palette = WindowPalette();
  palette.setColor(QPalette::Window, ToQColor(spec_.Color));
  native_->window->setPalette(palette);
  native_->window->setFont(ToQFont(spec_.Font, textHeight_));
  if (spec_.Icon) native_->window->setWindowIcon(QIcon(QPixmap(spec_.Icon)));
  native_->window->setWidget(surface.release());
  UseWindowStyle(native_->surface);
  native_->window->move(spec_.Left, spec_.Top);
  native_->window->resize(spec_.Width, spec_.Height);
}

void TForm::OrderControls(const std::vector<TWinControl*>& order, TWinControl* first) {
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
  if (first) first->SetFocus();
}

// The layout gives the outer frame, or a client size asked for gives it
// with the frame and the scroll bars around. Until the window system
// frames the window its frame is taken as none; once it is known, the
// client is shrunk by it. On a screen too small for it, the frame is moved
// and shrunk to the available area (the content scrolls).
void TForm::Place() {
  const QScreen* screen = native_->window->screen() ? native_->window->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const int frameWidth = frame_.left + frame_.right, frameHeight = frame_.top + frame_.bottom;
  TBounds laidOut{spec_.Left, spec_.Top, spec_.Width, spec_.Height};
  if (clientWidth_ > 0) {
    const QSize inner = native_->window->SizeForClient(QSize(clientWidth_, clientHeight_));
    laidOut.Width = inner.width() + frameWidth;
    laidOut.Height = inner.height() + frameHeight;
  }
  const TBounds outer = FitToScreen(laidOut, ToBounds(available));
  native_->window->move(outer.Left, outer.Top);
  native_->window->AwaitSize(QSize(outer.Width - frameWidth, outer.Height - frameHeight));
  native_->window->resize(outer.Width - frameWidth, outer.Height - frameHeight);
}

void TForm::Show() {
  native_->window->OnFramed = [this](QMargins frame) {
    frame_ = {frame.left(), frame.top(), frame.right(), frame.bottom()};
    Place();
  };
  native_->window->OnPlaced = [this] { Placed(); };
  Place();
  native_->window->show();
}

double TForm::DevicePixelRatio() const { return native_->window->devicePixelRatioF(); }

int TForm::ClientWidth() const { return native_->window->viewport()->width(); }
int TForm::ClientHeight() const { return native_->window->viewport()->height(); }

void TForm::FitContent() {
  native_->window->FitContent();
  native_->surface->update();
}

// The client surface is the content: its coordinates are the content's.
void TForm::InvalidateContent(const canvas::PixelRect& area) { native_->surface->update(ToQRect(area)); }

void TForm::RepaintAll() { native_->surface->repaint(); }

void TForm::KeyCaptureChanged() { native_->surface->WatchKeys(static_cast<bool>(keyCapture_)); }

void TForm::DescribeImage(const canvas::PixelRect& area, const std::string& name, const std::string& description) {
  if (!native_->image) {
    native_->image = new AccessibleStandIn(native_->surface, QAccessible::Graphic, {}, {});
    native_->image->lower();  // below the windowed controls, like the canvas
  }
  native_->image->setGeometry(ToQRect(area));
  native_->image->setAccessibleName(QString::fromStdString(name));
  native_->image->setAccessibleDescription(QString::fromStdString(description));
  native_->image->show();
}

void TForm::Announce(const std::string& text) {
  toolkit::Announce(native_->window.get(), QString::fromStdString(text));
}

void TForm::FocusImage(bool on) {
  AccessibleStandIn* image = native_->image;
  if (!image) return;
  if (on) {
    if (image->hasFocus()) return;
    native_->focusBeforeImage = QApplication::focusWidget();
    image->setFocusPolicy(Qt::ClickFocus);  // (never Tab's)
    image->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (image->hasFocus() && native_->focusBeforeImage) native_->focusBeforeImage->setFocus(Qt::OtherFocusReason);
  image->setFocusPolicy(Qt::NoFocus);
  native_->focusBeforeImage = nullptr;
}

void TForm::DescribeWindow(const std::string& description) {
  native_->window->setAccessibleDescription(QString::fromStdString(description));
}

void TForm::OpenContextMenuFromKeyboard() {
  const std::optional<std::pair<int, int>> anchor = Commands().KeyboardMenuPoint();
  if (!anchor) return;
  const QPoint client(anchor->first, anchor->second);
  const QPoint global = native_->surface->mapToGlobal(client + QPoint(ScrollX(), ScrollY()));
  Commands().OpenContextMenu(client.x(), client.y(), global.x(), global.y());
}

int TForm::ScrollX() const { return native_->window->ScrollOffset().x(); }
int TForm::ScrollY() const { return native_->window->ScrollOffset().y(); }

ScrollWindow* WindowOf(const TForm& form) { return form.NativeSide().window.get(); }
ClientSurface* ClientOf(const TForm& form) { return form.NativeSide().surface; }

void ScrollTo(const TForm& form, int x, int y) {
  WindowOf(form)->horizontalScrollBar()->setValue(x);
  WindowOf(form)->verticalScrollBar()->setValue(y);
}

}  // namespace toolkit
