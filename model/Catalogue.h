// The facts of the product that the window, the command line, the help,
// the coordinates and the screen-reader descriptions all read: the four
// families, the default texts, what each box is called, the default
// client size.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "curves/Curves.h"
#include "model/Boxes.h"

namespace model {

// The four families as the window writes them ("Sen" is the sine, in the
// Italian notation), by choice 1 to 4.
inline constexpr std::array<std::string_view, curves::kFamilyCount> kFamilyFormulas{
    "Exp(px).[L.Sen(qx)+M.Cos(rx)+W]", "(px^2+qx+r)/(Wx^2+Lx+M)", "Sen(x)/x", "Cos^3(x)+Sen^3(x)"};

// The formula of family `choice`; empty for a choice outside 1 to
// kFamilyCount.
std::string_view FamilyFormula(int choice);

// The window's legend of the families, as laid out: "1: ...;  2: ...;
// 3: ...; 4: ...." (two blanks after the first family).
std::string FamilyLegend();

// The coefficients of families 1 and 2, in the order p, q, r, w, L, M,
// with their boxes and the texts an empty box receives.
struct CoefficientEntry {
  std::string_view Name;
  Box Field;  // the box that holds it
  std::string_view DefaultText;
};
inline constexpr std::array<CoefficientEntry, 6> kCoefficients{{{"p", Box::P, "-1"},
                                                                {"q", Box::Q, "1"},
                                                                {"r", Box::R, "0"},
                                                                {"w", Box::W, "0"},
                                                                {"L", Box::L, "1"},
                                                                {"M", Box::M, "0"}}};

// What a screen reader says of a box: its name, the caption painted
// beside it, and what it holds.
struct SpokenText {
  std::string Name;
  std::string Description;
};
SpokenText SpokenBox(Box box);

// The texts an empty a and b receive; b's is written with the locale's
// separator, so that it always converts.
inline constexpr std::string_view kDefaultA = "-1";
std::string DefaultB(std::string_view separator);

// The window's outer size, as laid out.
struct WindowSize {
  int Width = 0, Height = 0;
};
inline constexpr WindowSize kWindowSize{835, 672};

// The client area inside an outer frame of `outer` on the system the
// layout was made for: a sizing border of 4 pixels all round and a title
// bar of 19 pixels.
constexpr WindowSize ClientOfFrame(WindowSize outer) { return {outer.Width - 2 * 4, outer.Height - 2 * 4 - 19}; }

// The client area of the window as laid out (827 x 645), for which the
// command line lays the plot out unless told otherwise.
inline constexpr WindowSize kDefaultClient = ClientOfFrame(kWindowSize);

}  // namespace model
