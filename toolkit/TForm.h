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
  // scaled when it differs from the design's 13 (see Scaling.h).
  int TextHeight() const { return textHeight_; }
  // A layout value or rectangle on this screen.
  int Scaled(int value) const;
  TBounds Scaled(const TBounds& bounds) const;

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
  // anchor), wherever the focus is.
  void OpenContextMenuFromKeyboard();

  // The scroll position: where the client origin lies in the content.
  int ScrollX() const;
  int ScrollY() const;

  // Its window and client area, as the toolkit's side for the window
  // system holds them (toolkit/qt/FormWidgets.h, toolkit/win32/Win32.h).
  struct Native;
  const Native& NativeSide() const { return *native_; }

 private:
  // ---- the side's part (toolkit/<side>/Form.cpp; see toolkit/Side.h) ----
  // The resolution of the screen a window opens on, in pixels per inch.
  static int ScreenPixelsPerInch();
  // The form's window, at its laid-out place and size, hidden.
  void MakeWindow();
  // The outer frame placed as laid out, or for the client size asked for,
  // and fitted to the screen.
  void Place();
  // The key capture was set or cleared (the side watches the keys while
  // there is one).
  void KeyCaptureChanged();
  // The windowed controls in the keyboard's order, `first` (if any) to
  // take the focus first.
  void OrderControls(const std::vector<TWinControl*>& order, TWinControl* first);
  // The scroll range and the client content follow the controls shown.
  void FitContent();
  // `area` of the content (what the canvas or the band covers) is painted
  // again at once; all of it with the background and the labels first,
  // for RepaintAll.
  void InvalidateContent(const canvas::PixelRect& area);
  void RepaintAll();
  // Where what the canvas paints now lands: the scroll position and the
  // visible client area.
  Placement PlacementNow() const;
  // The side's word that the window is placed (see WhenPlaced).
  void Placed();

  TFormSpec spec_;
  int textHeight_;
  struct {
    int left = 0, top = 0, right = 0, bottom = 0;
  } frame_;                                 // the window system's frame, once known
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
