// The main window's 34 controls as laid out: what the window system was
// told of each windowed control, and what the window shows of each label.
// On both window sides.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "WindowFixture.h"
#include "toolkit/TButton.h"

namespace {

using namespace toolkit;

enum class Kind { Label, Edit, Button };

struct ControlRow {
  const char* name;
  Kind kind;
  TBounds bounds;
  const char* caption;
  TColor background;  // labels and edit boxes
  TColor fontColor;
  int fontHeight;
  bool bold;
  int tab;  // -1 for labels
  bool visible;
  TCursor cursor;
  friend void PrintTo(const ControlRow& row, std::ostream* os) { *os << row.name; }
};

constexpr TColor kFace{};  // the platform's button face: not checked
const char* const kLegend =
    "1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W];  2: (px^2+qx+r)/(Wx^2+Lx+M); 3: Sen(x)/x; 4: Cos^3(x)+Sen^3(x).";

// clang-format off
const ControlRow kControls[] = {
    {"Label1", Kind::Label, {536, 8, 121, 24}, "Kelvandrupino", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label2", Kind::Label, {360, 32, 392, 24}, "GRAFICO di  FUNZIONI nel dominio  [a,b]", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label3", Kind::Label, {16, 184, 24, 24}, "a=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label4", Kind::Label, {16, 216, 25, 24}, "b=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label5", Kind::Label, {24, 352, 60, 24}, "Ymin=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label6", Kind::Label, {24, 480, 65, 24}, "Ymax=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label7", Kind::Label, {32, 105, 35, 24}, "1..4", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label8", Kind::Label, {16, 56, 960, 24}, kLegend, clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label9", Kind::Label, {8, 80, 59, 24}, "Scegli", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label10", Kind::Label, {16, 424, 65, 24}, "per X=", clSilver, clBlue, -19, true, -1, true, TCursor::crDefault},
    {"Label11", Kind::Label, {16, 296, 65, 24}, "per X=", clSilver, clBlue, -19, true, -1, true, TCursor::crDefault},
    {"Label12", Kind::Label, {80, 96, 25, 24}, "p=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label13", Kind::Label, {288, 96, 25, 24}, "q=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label14", Kind::Label, {512, 96, 25, 24}, "r=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label15", Kind::Label, {624, 96, 28, 24}, "w=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label16", Kind::Label, {576, 88, 12, 13}, "L?", clOlive, clNavy, -11, false, -1, true, TCursor::crDefault},
    {"Label17", Kind::Label, {192, 96, 24, 24}, "L=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Label18", Kind::Label, {392, 96, 33, 24}, "M=", clSilver, clRed, -19, true, -1, true, TCursor::crDefault},
    {"Edit1", Kind::Edit, {40, 176, 81, 32}, "", clSilver, clRed, -19, true, 0, true, TCursor::crDefault},
    {"Edit2", Kind::Edit, {40, 208, 81, 32}, "", clSilver, clRed, -19, true, 1, true, TCursor::crDefault},
    {"Button1", Kind::Button, {24, 248, 97, 33}, "DISEGNA", kFace, clRed, -19, true, 2, true, TCursor::crHelp},
    {"Button2", Kind::Button, {24, 576, 57, 25}, "Esci", kFace, clMaroon, -19, true, 3, true, TCursor::crHSplit},
    {"Edit3", Kind::Edit, {16, 376, 81, 32}, "", clSilver, clRed, -19, true, 4, false, TCursor::crDefault},
    {"Edit4", Kind::Edit, {16, 504, 81, 32}, "", clSilver, clRed, -19, true, 5, false, TCursor::crDefault},
    {"Button3", Kind::Button, {16, 544, 73, 25}, "Svuota", kFace, clMaroon, -19, true, 6, true, TCursor::crDrag},
    {"Edit5", Kind::Edit, {32, 128, 33, 32}, "", clSilver, clRed, -19, false, 7, true, TCursor::crDefault},
    {"Edit6", Kind::Edit, {16, 448, 81, 32}, "", clSilver, clBlue, -19, true, 8, true, TCursor::crDefault},
    {"Edit7", Kind::Edit, {16, 320, 81, 32}, "", clSilver, clBlue, -19, true, 9, true, TCursor::crDefault},
    {"Edit8", Kind::Edit, {104, 88, 81, 32}, "", clBlue, clYellow, -19, true, 10, true, TCursor::crDefault},
    {"Edit9", Kind::Edit, {312, 88, 73, 32}, "", clBlue, clYellow, -19, true, 11, true, TCursor::crDefault},
    {"Edit10", Kind::Edit, {536, 88, 81, 32}, "", clBlue, clYellow, -19, false, 12, true, TCursor::crDefault},
    {"Edit11", Kind::Edit, {648, 88, 65, 32}, "", clBlue, clYellow, -19, true, 13, true, TCursor::crDefault},
    {"Edit12", Kind::Edit, {216, 88, 65, 32}, "", clBlue, clYellow, -19, true, 14, true, TCursor::crDefault},
    {"Edit13", Kind::Edit, {424, 88, 73, 32}, "", clBlue, clYellow, -19, true, 15, true, TCursor::crDefault},
};
// clang-format on

// Whether `shown` lies between `background` and `ink` in every channel
// (within a rounding): the caption's colour laid on its background, in
// part where a glyph's edge covers a pixel in part. How much of the ink
// it holds, 0 to 1, goes to `inked`.
bool Blend(TColor shown, TColor background, TColor ink, double& inked) {
  const int s[] = {shown.r, shown.g, shown.b}, b[] = {background.r, background.g, background.b},
            f[] = {ink.r, ink.g, ink.b};
  int widest = 0;
  for (int c = 0; c < 3; ++c) {
    if (s[c] < std::min(b[c], f[c]) - 2 || s[c] > std::max(b[c], f[c]) + 2) return false;
    if (std::abs(f[c] - b[c]) > std::abs(f[widest] - b[widest])) widest = c;
  }
  inked = f[widest] == b[widest] ? 0 : double(s[widest] - b[widest]) / (f[widest] - b[widest]);
  return true;
}

class Controls : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // What the window shows of a label: within its bounds and the client
  // area, where no windowed control covers it, its caption's colour on its
  // background and nothing else; how many pixels have more ink than not.
  struct LabelPixels {
    int foreign = 0;  // neither the background, the ink, nor a blend of the two
    int inked = 0;
    int seen = 0;
  };
  LabelPixels ShownOfLabel(const ControlRow& row) const {
    const probe::Image shown = probe::ClientImage(*form);
    std::vector<TBounds> covered;
    for (const auto& component : form->Components())
      if (component->Windowed() && component->Visible())
        covered.push_back(probe::StateOf(static_cast<const TWinControl&>(*component)).Bounds);
    LabelPixels pixels;
    const TBounds& b = row.bounds;
    for (int y = b.Top; y < std::min(b.Bottom(), shown.Height); ++y)
      for (int x = b.Left; x < std::min(b.Right(), shown.Width); ++x) {
        if (std::any_of(covered.begin(), covered.end(),
                        [&](const TBounds& c) { return x >= c.Left && x < c.Right() && y >= c.Top && y < c.Bottom(); }))
          continue;
        ++pixels.seen;
        double ink = 0;
        if (!Blend(shown.At(x, y), row.background, row.fontColor, ink))
          ++pixels.foreign;
        else if (ink > 0.5)
          ++pixels.inked;
      }
    return pixels;
  }
};

TEST_P(Controls, AreCreatedAsLaidOut) {
  const int index = GetParam();
  const ControlRow& row = kControls[index];
  ASSERT_EQ(form->Components().size(), std::size(kControls));
  const TControl& control = *form->Components()[index];  // creation order
  EXPECT_EQ(control.Name(), row.name);
  if (row.kind == Kind::Label) {
    // Its caption in its colour on its background, where no windowed
    // control covers it, within the client area (Label8 runs past it).
    // (Label16 lies wholly under Edit10.)
    const LabelPixels pixels = ShownOfLabel(row);
    EXPECT_EQ(pixels.foreign, 0) << "only the label's colours within its bounds";
    if (pixels.seen > 0) {
      EXPECT_GE(pixels.inked, 8) << "its caption is shown";
    }
    return;
  }
  const auto& windowed = static_cast<const TWinControl&>(control);
  EXPECT_EQ(windowed.TabOrder(), row.tab);
  // What the window system was told: geometry, pixel font, colours,
  // visibility, and for a button its caption's colour where it paints it.
  const probe::ControlState state = probe::StateOf(windowed);
  EXPECT_EQ(state.Shown, row.visible);
  EXPECT_EQ(state.Bounds, row.bounds);
  EXPECT_EQ(state.FontPixels, -row.fontHeight);
  EXPECT_EQ(state.Bold, row.bold);
  if (row.kind == Kind::Edit) {
    EXPECT_TRUE(state.Text.empty());
    EXPECT_EQ(state.Background, row.background);
    EXPECT_EQ(state.TextColor, row.fontColor);
  } else {
    EXPECT_EQ(state.Text, row.caption);
    EXPECT_EQ(static_cast<const TButton&>(control).Cursor(), row.cursor);
    EXPECT_TRUE(probe::ControlImage(windowed).Contains(row.fontColor)) << "the caption in its colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Controls, ::testing::Range(0, static_cast<int>(std::size(kControls))),
                         [](const auto& row) { return std::string(kControls[row.param].name); });

class Labels : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(Labels, FitTheirWholeCaption) {
  const ControlRow& row = kControls[GetParam()];
  const auto& label = static_cast<const TLabel&>(*form->Components()[GetParam()]);
  EXPECT_LE(probe::CaptionWidth(*form, label), row.bounds.Width);
}

INSTANTIATE_TEST_SUITE_P(Table, Labels, ::testing::Range(0, 18),
                         [](const auto& row) { return std::string(kControls[row.param].name); });

}  // namespace
