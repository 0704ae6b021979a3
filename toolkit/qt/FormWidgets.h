// The widgets behind a form and its controls. For the toolkit's own
// sources and, as hooks, for tests and tools: the public headers show
// none of them.
#pragma once

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "canvas/Recording.h"
#include "toolkit/TForm.h"
#include "toolkit/TWinControl.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/ClientSurface.h"
#include "toolkit/qt/ScrollWindow.h"

namespace toolkit {

// A form's window, its client area and the image that screen readers
// find over the canvas.
struct TForm::Native {
  std::unique_ptr<ScrollWindow> window;
  ClientSurface* surface = nullptr;    // owned by the window
  AccessibleStandIn* image = nullptr;  // what DescribeImage describes; owned by the surface
  QPointer<QWidget> focusBeforeImage;  // where the focus goes back to from the image
  QMargins frame;                      // the window manager's frame, once known
};

// The window of a control that has one.
struct TWinControl::Native {
  QWidget* Widget = nullptr;
};

inline QWidget* WidgetOf(const TWinControl& control) { return control.NativeSide().Widget; }

// What a control paints on the client area with, and the area being
// painted (what lies outside it need not be).
struct TControl::ClientPainter {
  QPainter& Painter;
  canvas::PixelRect Area;
};

// The form's top-level window and its client area.
ScrollWindow* WindowOf(const TForm& form);
ClientSurface* ClientOf(const TForm& form);

// Scrolls the form's content so that (x, y) is at the client origin.
void ScrollTo(const TForm& form, int x, int y);

// How many of the canvas's primitives the form keeps to paint again.
inline std::size_t RetainedPrimitiveCount(const TForm& form) { return form.RetainedPainting().Size(); }

}  // namespace toolkit
