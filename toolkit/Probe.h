// The window's hook for its tests: what the window system shows of a form
// and its controls, and input as the window system delivers it, alike on
// both sides, so that the window's own suites run on either. Each side
// defines it in its Probe.cpp, in a library of its own (toolkit_probe)
// that only tests and tools link; the program does not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TWinControl.h"
#include "toolkit/logic/Graphics.h"

namespace toolkit::probe {

// Pixels as 0xRRGGBB, rows from the top.
struct Image {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;

  std::uint32_t Rgb(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  TColor At(int x, int y) const {
    const std::uint32_t rgb = Rgb(x, y);
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
  }
  bool Contains(TColor color) const {
    const std::uint32_t rgb = std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
    return std::find(Pixels.begin(), Pixels.end(), rgb) != Pixels.end();
  }
  bool operator==(const Image&) const = default;
};

// The client area as the screen shows it, the controls' windows included.
Image ClientImage(const TForm& form);
// What a windowed control shows in its own window.
Image ControlImage(const TWinControl& control);

// A windowed control as the window system holds it.
struct ControlState {
  TBounds Bounds;  // in the content's pixels (the client area's at the scroll origin)
  bool Shown = false;
  std::string Text;    // an edit box's text, a button's caption
  int FontPixels = 0;  // the height of its font
  bool Bold = false;
  TColor Background;  // an edit box's, beneath its text
  TColor TextColor;   // an edit box's text's
};
ControlState StateOf(const TWinControl& control);

// How wide a label of `form` paints its caption, in the screen's device
// pixels (in the font it paints it in, condensed where it had to be).
int CaptionWidth(const TForm& form, const TLabel& label);

// Runs what the window system has queued (painting, queued handlers),
// without waiting for more.
void ProcessEvents();
// The form's window becomes the active one, as a click on it makes it.
void Activate(TForm& form);
// The window's size within its frame, as the user's resizing makes it.
void ResizeWindow(TForm& form, int width, int height);
// Scrolls the content so that (x, y) is at the client origin.
void ScrollTo(TForm& form, int x, int y);
// The whole client area exposed and painted again at once, as when a window
// that covered it goes.
void Expose(TForm& form);

// The decimal separator of the system's settings becomes `separator`, as a
// change of the regional settings makes it: announced to the application.
void UseDecimalSeparator(const std::string& separator);

// Replaces an edit box's text as a paste over all of it does: its change
// event runs before this returns.
void PasteOver(TEdit& edit, const std::string& text);

enum class Key {
  Tab,
  BackTab,
  Return,
  Space,
  Escape,
  Plus,
  Minus,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  F10,
  Menu,
  C,
  L,
  M,
  V,
  X,
  Z
};
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };
// A key pressed and released with `modifiers` held, where the keyboard's
// focus is in the form (the form itself where no control has it).
void PressKey(TForm& form, Key key, unsigned modifiers = kNoModifier);

enum class Button { None, Left, Middle, Right };
enum class PointerAction { Press, Move, Release };
// The pointer at the client point (x, y): `button` pressed or released, or
// held while it moves (None: nothing held).
void Pointer(TForm& form, PointerAction action, int x, int y, Button button = Button::Left,
             unsigned modifiers = kNoModifier);
// A turn of the wheel at the client point (x, y): 120 a notch, away from
// the user positive.
void Wheel(TForm& form, int x, int y, int delta);

// The clipboard's text, as another program pasting it finds it.
std::string ClipboardText();

// The texts of the failure boxes up, which are then dismissed (OK).
std::vector<std::string> DismissFailureBoxes();

// The popup menus up: their entries' captions (without shortcuts or
// accelerator marks, "-" for a separator) and their top left corner on the
// screen; they are then closed, nothing chosen.
struct MenuShown {
  std::vector<std::string> Entries;
  int Left = 0, Top = 0;
};
std::vector<MenuShown> DismissMenus();

// The screen point of the form's client point (x, y).
std::pair<int, int> ScreenPoint(const TForm& form, int x, int y);

// Runs `tick` every `milliseconds` from the event loop (a modal box's
// included) while it lives.
class Repeating {
 public:
  Repeating(int milliseconds, std::function<void()> tick);
  ~Repeating();
  Repeating(const Repeating&) = delete;
  Repeating& operator=(const Repeating&) = delete;

  struct Native;

 private:
  std::unique_ptr<Native> native_;
};

}  // namespace toolkit::probe
