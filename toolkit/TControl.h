// The base of every control of a form.
#pragma once

#include <string>

#include "toolkit/logic/Graphics.h"

namespace toolkit {

class TForm;

class TControl {
 public:
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  // The form the control lies on.
  TForm& Form() const { return form_; }
  // Position and size in the form's client coordinates, as laid out (at
  // 96 pixels per inch; see Scaling.h).
  const TBounds& Bounds() const { return bounds_; }
  TColor Color() const { return color_; }
  const TFont& Font() const { return font_; }

  // Windowed controls have a window of their own and can take the focus.
  virtual bool Windowed() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;

  // Invalidates the whole control and paints it at once.
  virtual void Repaint() = 0;

  // What the window system's side paints the client area with
  // (toolkit/qt/FormWidgets.h, toolkit/win32/Win32.h).
  struct ClientPainter;
  // Paints what the control shows on the form's client area itself, below
  // the canvas and the windowed controls; `painter` is in client content
  // coordinates. Windowed controls paint in their own windows instead.
  virtual void PaintOnClient(ClientPainter& /*painter*/) const {}

 protected:
  TControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font)
      : form_(form), name_(std::move(name)), bounds_(bounds), color_(color), font_(std::move(font)) {}

  TForm& form_;

 private:
  std::string name_;
  TBounds bounds_;
  TColor color_;
  TFont font_;
};

}  // namespace toolkit
