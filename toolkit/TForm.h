// A top-level window with its controls, automatic scrolling and a canvas
// on its client area.
//
// The client area holds, from bottom to top: the form's background and
// its labels, what the canvas painted, and the windowed controls. What
// the canvas painted is retained in content coordinates: it survives
// exposure, restoring, resizing and scrolling (it scrolls with the
// content) until Repaint() or new painting covers it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Recording.h"
#include "toolkit/SidePart.h"
#include "toolkit/TButton.h"
#include "toolkit/TCommands.h"
#include "toolkit/TEdit.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPointer.h"
#include "toolkit/logic/Graphics.h"
#include "toolkit/logic/RetainedDrawing.h"

namespace toolkit {

struct FormSide;  // Side.h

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
  // The windowed controls in tab order.
  std::vector<TWinControl*> InTabOrder() const;
  // Paints what the controls shown paint on the client area itself (the
  // labels), in creation order, onto `client` (content coordinates).
  void PaintControlsOnClient(TControl::ClientPainter& client) const;

  bool StartsVisible() const { return spec_.Visible; }
  void Show();
  // Runs `handler` as an event handler once the window system has placed
  // the shown window: framed where a window manager frames it, and its
  // client area laid out for that frame (so that what is drawn for the
  // client size is drawn for the one the window keeps); at once if it has.
  void WhenPlaced(std::function<void()> handler);
  const std::string& Caption() const { return spec_.Caption; }
  TColor Color() const { return spec_.Color; }
  const TFont& Font() const { return spec_.Font; }

  // The client area without scroll bars.
  int ClientWidth() const;
  int ClientHeight() const;
  // Device pixels per pixel of the layout on the window's screen.
  double DevicePixelRatio() const;
  // Sizes the window so that its client area is `width` x `height` (the
  // outer frame grows by the frame and the scroll bars), from now on and
  // when the window system frames it.
  void SetClientSize(int width, int height);
  // The furthest right and bottom edges of the visible controls.
  int ScrollRangeX() const;
  int ScrollRangeY() const;
  // The text height of the window font on this screen; the layout is
  // sized for it when it differs from the design's 13 (see FontSizing.h).
  int TextHeight() const { return textHeight_; }
  // How wide `text` is in the window font, in the layout's pixels, as the
  // window writes it (the marker's label).
  int TextWidth(const std::string& text) const;
  // A layout value or rectangle sized for the window font on this screen.
  int FontSized(int value) const;
  TBounds FontSized(const TBounds& bounds) const;

  // A control was shown, hidden or added: the scroll range and the client
  // content follow (from EndCreation on).
  void ControlsChanged();

  // Draws onto the client area, in client coordinates at the scroll
  // position of the moment.
  canvas::Canvas& Canvas() { return canvas_; }
  // What the canvas painted and the form keeps to paint again.
  const RetainedDrawing& RetainedPainting() const { return canvas_.Retained(); }

  // Invalidates the whole client area and paints it at once: background
  // and labels; what the canvas painted is forgotten.
  void Repaint();

  // The commands beyond the controls: menu entries with shortcuts and the
  // client area's context menu.
  TCommands& Commands() { return commands_; }
  const TCommands& Commands() const { return commands_; }

  // What a drag with the left button and the wheel do on the client area.
  void SetPointer(TPointer pointer) { pointer_ = std::move(pointer); }
  const TPointer& Pointer() const { return pointer_; }

  // A band over `band` of the content, above what the canvas painted and
  // below the windowed controls, through which what lies under it shows
  // (kBandWash over it); an empty one removes it. Nothing it covered
  // changes.
  void ShowBand(const canvas::PixelRect& band);
  const canvas::PixelRect& Band() const { return band_; }

  // A marker over the content (a point of the plot being followed), above
  // the band and below the windowed controls: its lines and rectangles,
  // then `Label` in the window font, centred in `LabelBox`. Showing
  // another paints again only what either covers; an empty one removes
  // it, and nothing it covered changes.
  struct TMarker {
    std::vector<canvas::Primitive> Shape;  // content coordinates
    canvas::PixelRect LabelBox;            // content coordinates
    std::string Label;
    bool Empty() const { return Shape.empty() && Label.empty(); }
    // What it paints, a pixel of margin about its lines.
    canvas::PixelRect Covers() const;
    friend bool operator==(const TMarker&, const TMarker&) = default;
  };
  void ShowMarker(TMarker marker);
  const TMarker& Marker() const { return marker_; }

  // Keys that a mode of the window (following the curve) takes before the
  // control with the focus sees them: `capture` is asked of each key
  // pressed in the window and returns whether it took it. It is also told,
  // as Leave, when the user turns to a control (Tab, Shift+Tab, a button
  // pressed on one), which goes on to the control whatever it returns.
  // None (an empty function) gives the keys back.
  // Unmodified keys, Shift with the arrows and with Z, the letters X, Z, V
  // and L, + and - (on either part of the keyboard), Ctrl+C.
  enum class TKey {
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Escape,
    Copy /* Ctrl+C */,
    Leave,
    ShiftLeft,
    ShiftRight,
    X,
    Z,
    ShiftZ,
    V,
    L,
    Plus,
    Minus
  };
  void SetKeyCapture(std::function<bool(TKey key)> capture);
  const std::function<bool(TKey)>& KeyCapture() const { return keyCapture_; }

  // The tooltip for the pointer at the client point (x, y); an empty text
  // shows none.
  void SetToolTip(std::function<std::string(int x, int y)> text);
  std::string ToolTipAt(int x, int y) const;

  // An image on the client area for screen readers, over `area` of the
  // content (what the canvas painted there): its name and a description of
  // what it shows. Nothing of the window's pixels changes.
  void DescribeImage(const canvas::PixelRect& area, const std::string& name, const std::string& description);
  // Says `text` to a screen reader at once, wherever the focus is.
  void Announce(const std::string& text);
  // The keyboard's focus on the image (DescribeImage's), out of the tab
  // order, while `on` (following the curve on it), and back to the control
  // that had it after; what is announced meanwhile is said as the image's.
  void FocusImage(bool on);
  // What a screen reader says the window is for, beside its caption.
  void DescribeWindow(const std::string& description);
  // Opens the client area's context menu as its keyboard keys do (at its
  // anchor), wherever the focus is; false where there is no anchor or the
  // menu does not cover it.
  bool OpenContextMenuFromKeyboard();

  // The scroll position: where the client origin lies in the content.
  int ScrollX() const;
  int ScrollY() const;

  // ---- events from the window system's side (toolkit/Side.h), each run
  // as an event (Dispatch); for the side alone ----
  // The pointer (TPointer) at the client point (x, y): the left or middle
  // button pressed (true where a drag of `kind` begins, which the side
  // follows to its end); the pointer moved during the drag, or with none;
  // the drag's button released over the client area; the drag ended
  // otherwise (run while a failure is reported too); the wheel turned,
  // no drag going on (true where taken, else the content scrolls).
  bool PointerPressed(int x, int y, TDrag kind);
  void PointerDragged(int x, int y);
  void PointerHovered(int x, int y);
  void PointerReleased(int x, int y);
  void DragCancelled();
  bool WheelTurned(int x, int y, int delta);
  // A key the capture may take, while the side watches the keys: true
  // where it took it (a key it failed on is its own; Leave goes on to the
  // control whatever it says).
  bool KeyPressed(TKey key);
  // The user turns to a control (Tab, Shift+Tab, a press on one) while
  // the keys are captured.
  void TurnedToControl();
  // The system has placed the shown window (see WhenPlaced).
  void Placed();

  // Its window and client area, as the toolkit's side for the window
  // system holds them (toolkit/qt/FormWidgets.h, toolkit/win32/Win32.h).
  struct Native;
  const Native& NativeSide() const { return *native_; }
  Native& NativeSide() { return *native_; }

 private:
  friend struct FormSide;
  // Where what the canvas paints now lands: the scroll position and the
  // visible client area.
  Placement PlacementNow() const;
  void InvalidateContent(const canvas::PixelRect& area);

  TFormSpec spec_;
  int textHeight_;
  int clientWidth_ = 0, clientHeight_ = 0;  // asked by SetClientSize; 0: none
  bool created_ = false;                    // EndCreation has run
  bool placed_ = false;                     // the window system has placed the window
  std::vector<std::function<void()>> whenPlaced_;
  // Destroyed in the reverse order: the window, with every widget in it,
  // before the controls that knew them.
  std::vector<std::unique_ptr<TControl>> components_;
  SidePart<Native> native_;
  RetainingCanvas canvas_{[this] { return PlacementNow(); },
                          [this](const canvas::PixelRect& area) { InvalidateContent(area); }};
  TCommands commands_;
  std::function<std::string(int, int)> toolTip_;
  TPointer pointer_;
  canvas::PixelRect band_;
  TMarker marker_;
  std::function<bool(TKey)> keyCapture_;
};

}  // namespace toolkit
