// The Windows window told that its screen has another resolution, as
// Windows tells a window moved to another screen (WM_DPICHANGED, with the
// frame it suggests): the fonts, the controls' places, the client area's
// painting and the kept plot follow.
#include "WindowFixture.h"
#include "toolkit/win32/Win32.h"

namespace {

using toolkit::probe::ClientImage;
using toolkit::probe::StateOf;

class ScreenResolution : public WindowTest {
 protected:
  void TellDpi(int dpi) {
    HWND window = toolkit::WindowOf(*form);
    RECT frame{};
    GetWindowRect(window, &frame);
    const double by = dpi / (96 * form->DevicePixelRatio());
    RECT suggested{frame.left, frame.top, frame.left + static_cast<int>((frame.right - frame.left) * by),
                   frame.top + static_cast<int>((frame.bottom - frame.top) * by)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    toolkit::probe::ProcessEvents();
  }
};

TEST_F(ScreenResolution, ChangedWhileShownTheLayoutFollows) {
  ASSERT_EQ(form->DevicePixelRatio(), 1) << "the suites run at 96 dots per inch";
  form->Run(model::Command::Draw);
  const toolkit::TBounds drawAt = StateOf(form->Button(model::Command::Draw)).Bounds;

  TellDpi(144);
  EXPECT_EQ(form->DevicePixelRatio(), 1.5);
  // The controls at their places and fonts times 1.5.
  const toolkit::probe::ControlState draw = StateOf(form->Button(model::Command::Draw));
  EXPECT_EQ(draw.Bounds, (toolkit::TBounds{36, 372, 146, 50})) << "DISEGNA at (24, 248), 97 x 33, times 1.5";
  EXPECT_EQ(StateOf(form->EditOf(model::Box::A)).FontPixels, 29) << "19 pixels times 1.5, rounded";
  // The kept plot painted again at the new scale: its frame's left edge two
  // device pixels wide at 158 times 1.5, the white box beside it.
  const toolkit::probe::Image shown = ClientImage(*form);
  EXPECT_EQ(shown.At(236, 400), toolkit::clOlive);
  EXPECT_EQ(shown.At(237, 400), toolkit::clPurple);
  EXPECT_EQ(shown.At(238, 400), toolkit::clPurple);
  EXPECT_EQ(shown.At(239, 400), toolkit::clWhite);

  TellDpi(96);
  EXPECT_EQ(StateOf(form->Button(model::Command::Draw)).Bounds, drawAt) << "and back";
  EXPECT_EQ(ClientImage(*form).At(158, 400), toolkit::clPurple);
  EXPECT_EQ(ClientImage(*form).At(159, 400), toolkit::clWhite);
}

// At every screen scale each caption is whole: in the font it is drawn
// with, no wider than its label's box.
TEST_F(ScreenResolution, EveryCaptionIsWholeAtEveryScale) {
  for (const int dpi : {96, 120, 144, 168, 192}) {
    TellDpi(dpi);
    for (const auto& component : form->Components())
      if (const auto* label = dynamic_cast<const toolkit::TLabel*>(component.get())) {
        const toolkit::TBounds box = form->FontSized(label->Bounds());
        const toolkit::TForm::Native& native = form->NativeSide();
        EXPECT_LE(toolkit::probe::CaptionWidth(*form, *label), native.Device(box.Right()) - native.Device(box.Left))
            << label->Name() << " at " << dpi << " dpi";
      }
  }
  TellDpi(96);
}

}  // namespace
