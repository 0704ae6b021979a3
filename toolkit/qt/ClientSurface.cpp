/*
 * Turns the Qt events of a form's client area into calls on the form, and paints the form's
 * content. Positions arrive in content coordinates and go through ToClient, which takes off the
 * scroll offset, before the form sees them. A drag begins when the form accepts a press and ends
 * by release, Escape or interruption, each time through EndDrag before the form is told. While a
 * drag or a key capture lasts, the surface filters the events of the whole application, which is
 * how it sees keys meant for other widgets.
 */
#include "toolkit/qt/ClientSurface.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <optional>

#include "toolkit/Failure.h"
#include "toolkit/TForm.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/Replay.h"

namespace toolkit {

ClientSurface::ClientSurface(TForm& form, ScrollWindow& window) : form_(form), window_(window) {
  // paintEvent fills all it is asked to paint with the form's colour, so Qt need not clear it
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // a tooltip shown follows the pointer
}

// With the form scrolled down by 200, the content point (50, 260) is the client point (50, 60).
QPoint ClientSurface::ToClient(QPoint content) const { return content - QPoint(form_.ScrollX(), form_.ScrollY()); }

void ClientSurface::ShowToolTip(QPoint content, QPoint screen) {
  const QPoint client = ToClient(content);
  const std::string text = form_.ToolTipAt(client.x(), client.y());
  if (text.empty()) {
    QToolTip::hideText();
    return;
  }
  // A rectangle of one pixel: the tooltip is shown again for every move.
  QToolTip::showText(screen, QString::fromStdString(text), this, QRect(content, QSize(1, 1)));
}

bool ClientSurface::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    ShowToolTip(help->pos(), help->globalPos());
    // Handled even when there is no text, so that QWidget does not look for a tooltip of its own.
    return true;
  }
  return QWidget::event(event);
}

void ClientSurface::mousePressEvent(QMouseEvent* event) {
  const bool left = event->button() == Qt::LeftButton, middle = event->button() == Qt::MiddleButton;
  // A second button pressed during a drag does not start another; the drag goes on with the first.
  if (!(left || middle) || dragging_) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint client = ToClient(event->position().toPoint());
  // The middle button moves with or without Shift; the left one moves with Shift and selects
  // without it.
  const TDrag kind = middle || (event->modifiers() & Qt::ShiftModifier) ? TDrag::Move : TDrag::Select;
  // The form may refuse the drag, and then no state has changed here.
  if (!form_.PointerPressed(client.x(), client.y(), kind)) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  dragButton_ = event->button();
  UpdateFilter();
  event->accept();
}

void ClientSurface::mouseMoveEvent(QMouseEvent* event) {
  // Moves the visible tooltip along, or hides it where the form has no text for the new point.
  if (QToolTip::isVisible()) ShowToolTip(event->position().toPoint(), event->globalPosition().toPoint());
  const QPoint client = ToClient(event->position().toPoint());
  if (dragging_)
    form_.PointerDragged(client.x(), client.y());
  else
    form_.PointerHovered(client.x(), client.y());
  QWidget::mouseMoveEvent(event);
}

void ClientSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != dragButton_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Ended before the form is called: should the form open a modal box in answer, the window's
  // WindowBlocked event must not count as an interrupted drag.
  EndDrag();
  const QPoint client = ToClient(event->position().toPoint());
  // Released where the window shows its client area, or elsewhere.
  const bool inside =
      window_.viewport()->rect().contains(window_.viewport()->mapFromGlobal(event->globalPosition().toPoint()));
  // A release outside the visible part cancels the drag, even if the point would lie on the
  // scrolled content.
  if (inside)
    form_.PointerReleased(client.x(), client.y());
  else
    form_.DragCancelled();
  event->accept();
}

namespace {

// A key the form may capture (TForm::TKey; the keypad's flag aside).
std::optional<TForm::TKey> CapturedKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  // With Ctrl alone, only C is captured; any other such key is left to its widget.
  if (modifiers == Qt::ControlModifier) return key.key() == Qt::Key_C ? std::optional(TForm::TKey::Copy) : std::nullopt;
  // Qt reports Shift+Tab as Backtab, usually with Shift still set, so this test has to come before
  // the Shift cases, which would turn it down.
  if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier))
    return TForm::TKey::Leave;
  // (+ wants Shift on some keyboards)
  if (key.key() == Qt::Key_Plus && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) return TForm::TKey::Plus;
  if (modifiers == Qt::ShiftModifier) {
    switch (key.key()) {
      case Qt::Key_Left: return TForm::TKey::ShiftLeft;
      case Qt::Key_Right: return TForm::TKey::ShiftRight;
      case Qt::Key_Z: return TForm::TKey::ShiftZ;
      default: return std::nullopt;
    }
  }
  if (modifiers != Qt::NoModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Left: return TForm::TKey::Left;
    case Qt::Key_Right: return TForm::TKey::Right;
    case Qt::Key_Up: return TForm::TKey::Up;
    case Qt::Key_Down: return TForm::TKey::Down;
    case Qt::Key_PageUp: return TForm::TKey::PageUp;
    case Qt::Key_PageDown: return TForm::TKey::PageDown;
    case Qt::Key_Home: return TForm::TKey::Home;
    case Qt::Key_End: return TForm::TKey::End;
    case Qt::Key_Escape: return TForm::TKey::Escape;
    case Qt::Key_X: return TForm::TKey::X;
    case Qt::Key_Z: return TForm::TKey::Z;
    case Qt::Key_V: return TForm::TKey::V;
    case Qt::Key_L: return TForm::TKey::L;
    case Qt::Key_Minus: return TForm::TKey::Minus;
    default: return std::nullopt;
  }
}

}  // namespace

void ClientSurface::WatchKeys(bool watch) {
  watchingKeys_ = watch;
  UpdateFilter();
}

// One filter serves both reasons, so the end of a drag leaves it in place while keys are watched.
// Installing it again is harmless: Qt keeps a single registration of the same filter.
void ClientSurface::UpdateFilter() {
  if (dragging_ || watchingKeys_)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool ClientSurface::OfferKey(QObject* watched, QEvent* event) {
  if (!watchingKeys_ || !form_.KeyCapture()) return false;
  // A button pressed on a control of this window: the user turns to it.
  if (event->type() == QEvent::MouseButtonPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget != this && widget->window() == window() && isAncestorOf(widget)) form_.TurnedToControl();
    // The press is only noted; the control still receives it.
    return false;
  }
  // A key for a widget of this window (a popup menu's or a box's are not),
  // and its shortcut check, which would otherwise give Ctrl+C to a box.
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  // Qt delivers a key to the native window's object before the widget. That object is no QWidget,
  // so the cast skips it.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window()) return false;
  const std::optional<TForm::TKey> key = CapturedKey(*static_cast<QKeyEvent*>(event));
  if (!key) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt send the key as an ordinary KeyPress, and it is that one the
    // form gets below.
    event->accept();  // a key press to come, not a shortcut
    return true;
  }
  // True stops the key here; false lets it go on to the widget it was meant for.
  return form_.KeyPressed(*key);
}

bool ClientSurface::eventFilter(QObject* watched, QEvent* event) {
  // During a drag the form's captured keys are not offered; only Escape and interruptions matter.
  if (!dragging_) return OfferKey(watched, event) || QWidget::eventFilter(watched, event);
  const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  // A modal box over the window (a failure's) or another window made the
  // active one: the button's release will not come here.
  const bool interrupted =
      watched == window() && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate);
  if (escape || interrupted) {
    EndDrag();
    form_.DragCancelled();
  }
  // Escape is swallowed, so it does not also act on the focused widget; the window's own events
  // pass on.
  return escape || QWidget::eventFilter(watched, event);
}

void ClientSurface::EndDrag() {
  dragging_ = false;
  UpdateFilter();
}

void ClientSurface::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely horizontal turn has a vertical delta of 0 and is left to QWidget, as is any turn
  // during a drag.
  if (delta == 0 || dragging_) {
    QWidget::wheelEvent(event);
    return;
  }
  const QPoint client = ToClient(event->position().toPoint());
  if (form_.WheelTurned(client.x(), client.y(), delta))
    event->accept();
  else
    QWidget::wheelEvent(event);
}

void ClientSurface::contextMenuEvent(QContextMenuEvent* event) {
  QPoint client = ToClient(event->pos());
  QPoint global = event->globalPos();
  // From the keyboard: at the form's anchor (the plot), not at the pointer.
  if (event->reason() == QContextMenuEvent::Keyboard)
    if (const auto anchor = form_.Commands().KeyboardMenuPoint()) {
      client = QPoint(anchor->first, anchor->second);
      // The anchor is in client coordinates while mapToGlobal expects the surface's own, so the
      // scroll offset is added back: the anchor (100, 80) with ScrollY 200 is (100, 280) on the
      // surface.
      global = mapToGlobal(client + QPoint(form_.ScrollX(), form_.ScrollY()));
    }
  if (form_.Commands().OpenContextMenu(client.x(), client.y(), global.x(), global.y()))
    event->accept();
  else
    event->ignore();
}

void ClientSurface::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    // The focus's own menu where it has one (an edit box's), else the
    // plot's: a context menu from the keyboard, as the menu key gives.
    QWidget* focus = QApplication::focusWidget();
    // The controls are children of the surface. With the focus elsewhere, or nowhere, the event is
    // sent to the surface itself, where contextMenuEvent prefers the form's anchor to the centre
    // given here.
    QWidget* target = focus && isAncestorOf(focus) ? focus : this;
    const QPoint at = target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(target, &menu);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Paints from bottom to top, so the order of the steps is the stacking order: background,
// controls, retained runs, band, marker.
void ClientSurface::paintEvent(QPaintEvent* event) {
  window_.Painted();
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), ToQColor(form_.Color()));
  const QRect area = event->rect();
  // QRect's right and bottom are the last pixels inside, while this area ends one past them: an
  // event rectangle at (10, 20) of 100 by 50 has right 109 and bottom 69, and gives 110 and 70.
  TControl::ClientPainter client{painter, {area.left(), area.top(), area.right() + 1, area.bottom() + 1}};
  form_.PaintControlsOnClient(client);
  for (const RetainedDrawing::Run& run : form_.RetainedPainting().Runs()) {
    painter.save();
    // The clip is set before the translation, so it is in surface coordinates, and it is
    // intersected so that the event's region still holds.
    painter.setClipRect(ToQRect(run.Where.Clip), Qt::IntersectClip);
    painter.translate(run.Where.Dx, run.Where.Dy);
    // The area to paint, seen from the run's own coordinates: with Dx 100, a left edge of 110
    // becomes 10.
    const canvas::PixelRect there{client.Area.Left - run.Where.Dx, client.Area.Top - run.Where.Dy,
                                  client.Area.Right - run.Where.Dx, client.Area.Bottom - run.Where.Dy};
    Replay(painter, run.Primitives, ReplayStyle::Pixels, there);
    // Undoes the run's clip and shift, which would otherwise add up with those of the next run.
    painter.restore();
  }
  if (!form_.Band().Empty())
    painter.fillRect(ToQRect(form_.Band()),
                     QColor(kBandWash.Color.r, kBandWash.Color.g, kBandWash.Color.b, kBandWash.Alpha));
  const TForm::TMarker& marker = form_.Marker();
  if (!marker.Empty()) {
    Replay(painter, marker.Shape, ReplayStyle::Pixels);
    if (!marker.Label.empty()) {
      painter.setFont(ToQFont(form_.Font(), form_.TextHeight()));
      painter.setPen(ToQColor(form_.Font().Color));
      painter.drawText(ToQRect(marker.LabelBox), Qt::AlignCenter | Qt::TextSingleLine,
                       QString::fromStdString(marker.Label));
    }
  }
}

}  // namespace toolkit
