#include "toolkit/qt/ClientSurface.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "toolkit/TForm.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/WindowCanvas.h"

namespace toolkit {

ClientSurface::ClientSurface(TForm& form, ScrollWindow& window) : form_(form), canvas_(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // a tooltip shown follows the pointer
}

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
    return true;
  }
  return QWidget::event(event);
}

void ClientSurface::mouseMoveEvent(QMouseEvent* event) {
  if (QToolTip::isVisible()) ShowToolTip(event->position().toPoint(), event->globalPosition().toPoint());
  QWidget::mouseMoveEvent(event);
}

void ClientSurface::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint client = ToClient(event->pos());
  if (form_.Commands().OpenContextMenu(client.x(), client.y(), event->globalPos().x(), event->globalPos().y()))
    event->accept();
  else
    event->ignore();
}

void ClientSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), ToQColor(form_.Color()));
  ClientPainter client{painter};
  for (const auto& component : form_.Components())
    if (component->Visible()) component->PaintOnClient(client);
  canvas_.PaintRetained(painter);
}

}  // namespace toolkit
