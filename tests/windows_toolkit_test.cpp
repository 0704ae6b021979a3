// The Windows side of the toolkit where it needs no window: the title
// from the program's path, what an edit box keeps, and the formats that
// the save dialog offers and the program makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TitleCases.h"
#include "runtime/Failure.h"
#include "toolkit/Export.h"
#include "toolkit/TApplication.h"
#include "toolkit/TEdit.h"
#include "ui/SaveFormats.h"

namespace {

class ApplicationTitleOf : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleOf, TheProgramFileName) {
  EXPECT_EQ(toolkit::ApplicationTitle(GetParam().path), GetParam().title);
}

// clang-format off
constexpr TitleCase kWindowsTitleCases[] = {
    {"installed", "C:\\Program Files\\grafici\\grafici.exe", "grafici"},
    {"upper_case", "D:\\x.y\\GRAFICI.EXE", "Grafici"},
    {"either_slash", "C:/a\\b/Prog.Exe", "Prog"},
    {"long_path", "\\\\?\\C:\\dir\\\xc3\x88" "CCO.exe", "\xc3\x88" "cco"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(AsOnLinux, ApplicationTitleOf, ::testing::ValuesIn(kTitleCases),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(WindowsPaths, ApplicationTitleOf, ::testing::ValuesIn(kWindowsTitleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// At most 32767 UTF-16 units, as an edit box keeps them.
TEST(EditBox, KeepsAtMost32767Units) {
  EXPECT_EQ(toolkit::TEdit::Kept("-1,5"), "-1,5");
  EXPECT_EQ(toolkit::TEdit::Kept(std::string(40000, '7')), std::string(32767, '7'));
  const std::string e = "\xc3\xa8";  // one unit, two bytes
  EXPECT_EQ(toolkit::TEdit::Kept(std::string(32766, 'x') + e + e), std::string(32766, 'x') + e);
}

// PDF is made on Windows by printing to the system's PDF printer: the
// dialog offers PNG and SVG, and a filter's index names one of those.
TEST(SaveFormats, WindowsOffersWhatItMakes) {
  EXPECT_EQ(ui::PlotFilters(), (std::vector<std::string>{"Immagine PNG (*.png)", "Disegno SVG (*.svg)"}));
  const ui::SaveTarget svg = ui::PlotTarget({"C:\\d\\a", 1});
  EXPECT_EQ(svg.Path, "C:\\d\\a.svg");
  EXPECT_EQ(svg.Format, image::ImageFormat::Svg);
  EXPECT_EQ(ui::PlotTarget({"C:\\d\\a", 7}).Format, image::ImageFormat::Svg);
  // A name typed with the suffix asks for PDF all the same: it is refused
  // in words.
  EXPECT_EQ(ui::PlotTarget({"C:\\d\\a.pdf", 0}).Format, image::ImageFormat::Pdf);
  const canvas::Primitive frame{canvas::Primitive::Rectangle, canvas::clPurple, canvas::clWhite, 0, 0, 10, 10};
  try {
    toolkit::RenderImage({&frame, 1}, {0, 0, 10, 10}, image::ImageFormat::Pdf, "Grafico");
    ADD_FAILURE() << "a PDF was made";
  } catch (const rt::Failure& failure) {
    EXPECT_EQ(failure.Message(), "Cannot make the document. PDF is not made on Windows so far");
  }
  EXPECT_FALSE(toolkit::Renders(image::ImageFormat::Pdf));
}

}  // namespace
