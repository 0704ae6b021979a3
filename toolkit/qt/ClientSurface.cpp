#include "toolkit/qt/ClientSurface.h"

#include <QPaintEvent>
#include <QPainter>

#include "toolkit/TForm.h"
#include "toolkit/qt/QtBridge.h"
#include "toolkit/qt/WindowCanvas.h"

namespace toolkit {

ClientSurface::ClientSurface(const TForm& form, WindowCanvas& canvas) : form_(form), canvas_(canvas) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void ClientSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), ToQColor(form_.Color()));
  for (const auto& component : form_.Components())
    if (component->Visible()) component->PaintOnClient(painter);
  canvas_.PaintRetained(painter);
}

}  // namespace toolkit
