// A top-level window with its controls, automatic scrolling and a canvas
// on its client area.
//
// The client area holds, from bottom to top: the form's background and
// its labels, what the canvas painted, and the windowed controls. What
// the canvas painted is retained in content coordinates: it survives
// exposure, restoring, resizing and scrolling (it scrolls with the
// content) until Repaint() or new painting covers it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "toolkit/Graphics.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/TLabel.h"

class QMargins;
class QWidget;

namespace toolkit {

class ClientSurface;
class ScrollWindow;
class WindowCanvas;

struct TFormSpec {
  std::string Caption;
  int Left = 0, Top = 0;              // outer frame, screen pixels
  int Width = 0, Height = 0;          // outer size
  TColor Color = clOlive;             // background
  TFont Font;                         // the window font
  bool Visible = true;                // shown as soon as it is created
  const char* const* Icon = nullptr;  // XPM image
};

class TForm {
 public:
  explicit TForm(const TFormSpec& spec);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // ---- creation, in creation order ----
  TLabel& AddLabel(std::string name, TBounds bounds, std::string caption, TColor color, TFont font);
  TEdit& AddEdit(std::string name, TBounds bounds, TColor color, TFont font, int tabOrder, bool visible);
  TButton& AddButton(std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder, TCursor cursor);
  // Sets the tab order and the first focus once every control exists.
  void EndCreation();

  // The component list in creation order.
  const std::vector<std::unique_ptr<TControl>>& Components() const { return components_; }
  TControl* FindComponent(const std::string& name) const;

  bool StartsVisible() const { return spec_.Visible; }
  void Show();
  const std::string& Caption() const { return spec_.Caption; }
  TColor Color() const { return spec_.Color; }
  const TFont& Font() const { return spec_.Font; }

  // The client area without scroll bars.
  int ClientWidth() const;
  int ClientHeight() const;
  // The furthest right and bottom edges of the visible controls.
  int ScrollRangeX() const;
  int ScrollRangeY() const;
  // The text height of the window font on this screen; the layout is
  // scaled when it differs from the design's 13 (see Scaling.h).
  int TextHeight() const { return textHeight_; }
  // A layout value or rectangle on this screen.
  int Scaled(int value) const;
  TBounds Scaled(const TBounds& bounds) const;

  // A control was shown, hidden or added: the scroll range and the client
  // content follow.
  void ControlsChanged();

  // Draws onto the client area, in client coordinates at the scroll
  // position of the moment.
  canvas::Canvas& Canvas();

  // Invalidates the whole client area and paints it at once: background
  // and labels; what the canvas painted is forgotten.
  void Repaint();
  // How many of the canvas's primitives are kept to paint again.
  std::size_t RetainedPrimitiveCount() const;

  // The window and the widgets of the toolkit's own, for tests and tools.
  QWidget* Window() const;
  QWidget* ClientWidget() const;
  void ScrollTo(int x, int y);

 private:
  void Place(QMargins frame);

  TFormSpec spec_;
  int textHeight_;
  std::vector<std::unique_ptr<TControl>> components_;
  ScrollWindow* window_;  // owned by Qt's parent chain (deleted in ~TForm)
  std::unique_ptr<WindowCanvas> canvas_;
  ClientSurface* surface_;  // owned by the window
};

}  // namespace toolkit
