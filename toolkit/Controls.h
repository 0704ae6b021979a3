// The controls of a form: labels (painted by the form itself), edit boxes
// and push buttons (windowed controls with their own window).
#pragma once

#include <functional>
#include <string>

#include "toolkit/Graphics.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace toolkit {

class TForm;

class TControl {
 public:
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  // Position and size in the form's client coordinates, as laid out (at
  // 96 pixels per inch; see Scaling.h).
  const TBounds& Bounds() const { return bounds_; }
  TColor Color() const { return color_; }
  const TFont& Font() const { return font_; }

  // Windowed controls have a window of their own and can take the focus.
  virtual bool Windowed() const = 0;
  virtual bool Visible() const = 0;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual void SetVisible(bool visible) = 0;

  // Invalidates the whole control and paints it at once.
  virtual void Repaint() = 0;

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

// A static text with its own background, painted by the form below the
// form's canvas and its windowed controls.
class TLabel final : public TControl {
 public:
  TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font);

  const std::string& Caption() const { return caption_; }
  bool Windowed() const override { return false; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void Repaint() override;

 private:
  std::string caption_;
  bool visible_ = true;
};

class TWinControl : public TControl {
 public:
  bool Windowed() const override { return true; }
  bool Visible() const override;
  void SetVisible(bool visible) override;
  void Repaint() override;
  int TabOrder() const { return tabOrder_; }
  void SetFocus();
  bool Focused() const;
  QWidget* Widget() const { return widget_; }

 protected:
  TWinControl(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder);
  void Attach(QWidget* widget);

 private:
  QWidget* widget_ = nullptr;
  int tabOrder_;
};

// A single-line edit box.
class TEdit final : public TWinControl {
 public:
  TEdit(TForm& form, std::string name, TBounds bounds, TColor color, TFont font, int tabOrder);

  std::string Text() const;
  // Equal text: nothing happens. Otherwise the text is replaced and
  // OnChange runs once before SetText returns (a failure in it travels to
  // the caller). Typing runs OnChange too, as an event.
  void SetText(const std::string& text);

  std::function<void()> OnChange;

 private:
  QLineEdit* edit_;
};

// A push button; Enter or Space clicks it while it has the focus.
class TButton final : public TWinControl {
 public:
  TButton(TForm& form, std::string name, TBounds bounds, std::string caption, TFont font, int tabOrder,
          TCursor cursor);

  const std::string& Caption() const { return caption_; }
  TCursor Cursor() const { return cursor_; }
  // Clicks the button as the user would.
  void Click();

  std::function<void()> OnClick;

 private:
  QPushButton* button_;
  std::string caption_;
  TCursor cursor_;
};

}  // namespace toolkit
