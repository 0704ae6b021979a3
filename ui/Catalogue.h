// The facts of the product that the window, the command line, the help,
// the coordinates and the screen-reader descriptions all read: the four
// families, the default texts, the default client size.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ui {

// The four families as the window writes them ("Sen" is the sine, in the
// Italian notation), by choice 1 to 4.
inline constexpr std::array<std::string_view, 4> kFamilyFormulas{
    "Exp(px).[L.Sen(qx)+M.Cos(rx)+W]", "(px^2+qx+r)/(Wx^2+Lx+M)", "Sen(x)/x", "Cos^3(x)+Sen^3(x)"};

// The formula of family `choice`; empty for a choice outside 1 to 4.
std::string_view FamilyFormula(int choice);

// The window's legend of the families, as laid out: "1: ...;  2: ...;
// 3: ...; 4: ...." (two blanks after the first family).
std::string FamilyLegend();

// The coefficients of families 1 and 2, in the order p, q, r, w, L, M,
// with the texts an empty box receives.
struct CoefficientEntry {
  std::string_view Name;
  std::string_view DefaultText;
};
inline constexpr std::array<CoefficientEntry, 6> kCoefficients{
    {{"p", "-1"}, {"q", "1"}, {"r", "0"}, {"w", "0"}, {"L", "1"}, {"M", "0"}}};

// The texts an empty a and b receive; b's is written with the locale's
// separator, so that it always converts.
inline constexpr std::string_view kDefaultA = "-1";
std::string DefaultB(std::string_view separator);

// The client area of the window as laid out (the outer frame of 835 x 672
// without frame and scroll bar), for which the command line lays the plot
// out unless told otherwise.
inline constexpr int kDefaultClientWidth = 827, kDefaultClientHeight = 645;

}  // namespace ui
