// The fonts of a form's controls on Windows, made once a face, height and
// weight.
#include <algorithm>
#include <cmath>

#include "toolkit/logic/FontSizing.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {

HFONT FontOf(const TForm& form, const TFont& font) {
  std::vector<std::pair<TFont, GdiObject<HFONT>>>& fonts = form.NativeSide().Fonts;
  // One font a face, height and weight: the colour is the text's, not the font's.
  for (const auto& [made, handle] : fonts)
    if (made.Name == font.Name && made.Height == font.Height && made.Bold == font.Bold) return handle.Get();
  fonts.emplace_back(font, MakeFont(font, form.TextHeight(), form.NativeSide().Ratio));
  return fonts.back().second.Get();
}

GdiObject<HFONT> MakeFont(const TFont& font, int textHeight, double ratio) {
  LOGFONTW logical{};
  logical.lfHeight = static_cast<LONG>(std::lround(FontSizedLayout(font.Height, textHeight) * ratio));
  logical.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  logical.lfCharSet = DEFAULT_CHARSET;
  logical.lfQuality = DEFAULT_QUALITY;
  const std::wstring name = Wide(font.Name);
  name.copy(logical.lfFaceName, LF_FACESIZE - 1);
  return GdiObject<HFONT>(CreateFontIndirectW(&logical));
}

namespace {

// The text font's family (canvas::kTextFamily) where the system has it,
// else its fallback, which every Windows has.
const std::wstring& TextFamily() {
  static const std::wstring family = [] {
    const std::wstring wanted = Wide(canvas::kTextFamily);
    bool found = false;
    if (HDC screen = GetDC(nullptr)) {
      LOGFONTW look{};
      look.lfCharSet = DEFAULT_CHARSET;
      wanted.copy(look.lfFaceName, LF_FACESIZE - 1);
      EnumFontFamiliesExW(
          screen, &look,
          [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) -> int {
            *reinterpret_cast<bool*>(any) = true;
            return 0;
          },
          reinterpret_cast<LPARAM>(&found), 0);
      ReleaseDC(nullptr, screen);
    }
    return found ? wanted : Wide(canvas::kTextFallbackFamily);
  }();
  return family;
}

}  // namespace

void PaintText(HDC dc, const canvas::Primitive& text, const RECT& box, int pixels) {
  LOGFONTW logical{};
  logical.lfHeight = -pixels;
  logical.lfWeight = FW_NORMAL;
  logical.lfCharSet = DEFAULT_CHARSET;
  logical.lfQuality = DEFAULT_QUALITY;
  TextFamily().copy(logical.lfFaceName, LF_FACESIZE - 1);
  GdiObject<HFONT> font(CreateFontIndirectW(&logical));
  const int saved = SaveDC(dc);
  SelectObject(dc, font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorRefOf(text.pen));
  RECT inside = box;
  const std::wstring wide = Wide(text.text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &inside,
            DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | (text.atStart ? DT_LEFT : DT_CENTER));
  RestoreDC(dc, saved);
}

GdiObject<HFONT> FittedFont(HDC dc, const std::wstring& caption, int width) {
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  if (extent.cx <= width || extent.cx <= 0) return {};
  LOGFONTW logical{};
  GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof logical, &logical);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Narrower by the ratio of the widths, then a unit at a time while the
  // font's rounding leaves it wider than the box.
  const HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
  GdiObject<HFONT> fitted;
  for (LONG average = std::max<LONG>(1, metrics.tmAveCharWidth * width / extent.cx); average >= 1; --average) {
    logical.lfWidth = average;
    fitted = GdiObject<HFONT>(CreateFontIndirectW(&logical));
    SelectObject(dc, fitted.Get());
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, before);
    if (extent.cx <= width) break;
  }
  return fitted;
}

}  // namespace toolkit
