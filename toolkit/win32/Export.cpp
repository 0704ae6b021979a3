// A drawing out of the window on Windows: PNG of the window's very pixels
// through Windows' codecs, SVG as toolkit/Svg.h writes it, the clipboard,
// and the printer through the system's print dialog and GDI. PDF is left
// to the system's own PDF printer.
#include "toolkit/Export.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "image/Raster.h"
#include "runtime/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/win32/LateLibraries.h"
#include "toolkit/win32/Png.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

// The clipboard, open for the life of this object.
class OpenClipboardScope {
 public:
  OpenClipboardScope() {
    // Another program may hold it for a moment.
    for (int attempt = 0; attempt < 50 && !open_; ++attempt) {
      open_ = OpenClipboard(GetActiveWindow()) != 0;
      if (!open_) Sleep(20);
    }
    if (!open_) throw rt::Failure("Cannot use the clipboard. Another program holds it");
    EmptyClipboard();
  }
  ~OpenClipboardScope() { CloseClipboard(); }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

  // Hands `size` bytes from `data` to the clipboard as `format`.
  void Put(UINT format, const void* data, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) throw rt::Failure("Cannot use the clipboard. Not enough memory");
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    if (!SetClipboardData(format, memory)) GlobalFree(memory);
  }

 private:
  bool open_ = false;
};

// The image as a device-independent bitmap: its header (96 dots per inch
// times `ratio`), then rows of 24 bits from the bottom, each padded to 4
// bytes.
std::string Dib(const image::RgbImage& image, double ratio) {
  const std::size_t stride = (static_cast<std::size_t>(image.Width) * 3 + 3) / 4 * 4;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = image.Width;
  header.biHeight = image.Height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(image.Height));
  header.biXPelsPerMeter = header.biYPelsPerMeter = static_cast<LONG>(std::lround(96 * ratio / 0.0254));
  std::string dib(sizeof header + header.biSizeImage, '\0');
  std::memcpy(dib.data(), &header, sizeof header);
  for (int y = 0; y < image.Height; ++y) {
    char* row = dib.data() + sizeof header + stride * static_cast<std::size_t>(image.Height - 1 - y);
    for (int x = 0; x < image.Width; ++x) {
      const std::uint32_t rgb = image.At(x, y);
      row[x * 3] = static_cast<char>(rgb & 0xFF);
      row[x * 3 + 1] = static_cast<char>(rgb >> 8 & 0xFF);
      row[x * 3 + 2] = static_cast<char>(rgb >> 16 & 0xFF);
    }
  }
  return dib;
}

// The window's pixels of `area` on a screen of `ratio` device pixels a
// pixel, as a PNG has them.
image::RgbImage Pixels(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio) {
  if (area.Empty()) throw rt::Failure("Cannot make the image of an empty area");
  image::RgbImage image = image::Rasterize(primitives, area, ratio);
  // The texts by GDI over the rasterized rest, as the window writes them.
  if (std::none_of(primitives.begin(), primitives.end(),
                   [](const canvas::Primitive& p) { return p.kind == canvas::Primitive::Text; }))
    return image;
  HDC screen = GetDC(nullptr);
  std::uint32_t* bits = nullptr;
  GdiObject<HBITMAP> bitmap = MakeBitmap(screen, image.Width, image.Height, bits);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (!bits || !dc) {
    if (dc) DeleteDC(dc);
    throw rt::Failure("Cannot make the image. Not enough memory");
  }
  HGDIOBJ old = SelectObject(dc, bitmap.Get());
  std::copy(image.Pixels.begin(), image.Pixels.end(), bits);
  const auto device = [&](int v, int origin) { return image::DeviceEdge(v - origin, ratio); };
  for (const canvas::Primitive& p : primitives)
    if (p.kind == canvas::Primitive::Text)
      PaintText(dc, p,
                RECT{device(std::min(p.x1, p.x2), area.Left), device(std::min(p.y1, p.y2), area.Top),
                     device(std::max(p.x1, p.x2), area.Left), device(std::max(p.y1, p.y2), area.Top)},
                static_cast<int>(std::lround(canvas::kTextPixels * ratio)));
  GdiFlush();
  std::transform(bits, bits + image.Pixels.size(), image.Pixels.begin(),
                 [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
  SelectObject(dc, old);
  DeleteDC(dc);
  return image;
}

}  // namespace

// (PDF is the system's PDF printer's: SideFeatures.)
std::string RenderPixelsOrPdf(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                              image::ImageFormat format, const std::string& /*title*/, double ratio) {
  if (format == image::ImageFormat::Pdf)
    throw rt::Failure("Cannot make the document. PDF is not made on Windows so far");
  return PngOf(Pixels(primitives, area, ratio), ratio);
}

// Lines end in CR LF, as Windows' programs read text from the clipboard.
void PutTextOnClipboard(const std::string& text) {
  std::wstring wide;
  for (const wchar_t c : Wide(text)) {
    if (c == L'\n' && (wide.empty() || wide.back() != L'\r')) wide += L'\r';
    wide += c;
  }
  OpenClipboardScope clipboard;
  clipboard.Put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

// As a bitmap for every program, and as PNG and SVG for those that take
// them.
void PutImageOnClipboard(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area, double ratio,
                         const std::string& svg) {
  const image::RgbImage image = Pixels(primitives, area, ratio);
  const std::string dib = Dib(image, ratio);
  const std::string png = PngOf(image, ratio);
  OpenClipboardScope clipboard;
  clipboard.Put(CF_DIB, dib.data(), dib.size());
  clipboard.Put(RegisterClipboardFormatW(L"PNG"), png.data(), png.size());
  clipboard.Put(RegisterClipboardFormatW(L"image/svg+xml"), svg.data(), svg.size());
}

// The drawing in the page's printable area, scaled to fill it at its own
// aspect ratio, as paths: lines of the printer's resolution, not pixels.
void PrintOnPaper(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                  const std::string& title) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  struct Release {
    PRINTDLGW& dialog;
    ~Release() {
      if (dialog.hDC) DeleteDC(dialog.hDC);
      if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
      if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    }
  } release{dialog};
  // Asked first without a dialog: with no printer at all the program says
  // so in its failure box, as for any command that cannot be done (the
  // print dialog's own warning cannot be relied on to say it).
  dialog.Flags = PD_RETURNDEFAULT;
  if (!late::PrintDlgW(&dialog)) {
    const DWORD error = late::CommDlgExtendedError();
    if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
      throw rt::Failure("Cannot print. No printer is installed");
    throw rt::Failure("Cannot print. The printers cannot be read");
  }
  dialog.hwndOwner = GetActiveWindow();
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  HWND focus = GetFocus();
  const BOOL chosen = late::PrintDlgW(&dialog);
  if (focus && IsWindow(focus)) SetFocus(focus);
  if (!chosen) {
    if (late::CommDlgExtendedError() == 0) return;  // cancelled
    throw rt::Failure("Cannot print. The print dialog failed");
  }
  HDC printer = dialog.hDC;
  const std::wstring name = Wide(title);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(printer, &document) <= 0) throw rt::Failure("Cannot make the printout");
  if (StartPage(printer) <= 0) {
    AbortDoc(printer);
    throw rt::Failure("Cannot make the printout");
  }
  const int pageWidth = GetDeviceCaps(printer, HORZRES), pageHeight = GetDeviceCaps(printer, VERTRES);
  const double scale =
      std::min(static_cast<double>(pageWidth) / area.Width(), static_cast<double>(pageHeight) / area.Height());
  const int width = static_cast<int>(std::lround(area.Width() * scale));
  const int height = static_cast<int>(std::lround(area.Height() * scale));
  // Two units a pixel of the drawing: a line runs through the middle of
  // the pixels it covers, as on the screen, one pixel wide.
  SetMapMode(printer, MM_ANISOTROPIC);
  SetWindowOrgEx(printer, 2 * area.Left, 2 * area.Top, nullptr);
  SetWindowExtEx(printer, 2 * area.Width(), 2 * area.Height(), nullptr);
  SetViewportOrgEx(printer, (pageWidth - width) / 2, (pageHeight - height) / 2, nullptr);
  SetViewportExtEx(printer, width, height, nullptr);
  const int saved = SaveDC(printer);
  IntersectClipRect(printer, 2 * area.Left, 2 * area.Top, 2 * area.Right, 2 * area.Bottom);
  const auto middle = [](int pixel) { return 2 * pixel + 1; };
  for (const canvas::Primitive& p : primitives) {
    const LOGBRUSH ink{BS_SOLID, ColorRefOf(p.pen), 0};
    GdiObject<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 2, &ink, 0, nullptr));
    SelectObject(printer, pen.Get());
    if (p.kind == canvas::Primitive::Text) {
      PaintText(
          printer, p,
          RECT{2 * std::min(p.x1, p.x2), 2 * std::min(p.y1, p.y2), 2 * std::max(p.x1, p.x2), 2 * std::max(p.y1, p.y2)},
          2 * canvas::kTextPixels);
    } else if (p.kind == canvas::Primitive::Rectangle) {
      // The inside, then the outline through the first and the last
      // pixels' middles (as the screen paints it: the far edges are the
      // pixels before x2 and y2).
      const int left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2), top = std::min(p.y1, p.y2),
                bottom = std::max(p.y1, p.y2);
      GdiObject<HBRUSH> brush(CreateSolidBrush(ColorRefOf(p.brush)));
      const RECT inside{2 * left, 2 * top, 2 * right, 2 * bottom};
      FillRect(printer, &inside, brush.Get());
      const POINT outline[] = {{middle(left), middle(top)},
                               {middle(right - 1), middle(top)},
                               {middle(right - 1), middle(bottom - 1)},
                               {middle(left), middle(bottom - 1)},
                               {middle(left), middle(top)}};
      Polyline(printer, outline, 5);
    } else {
      MoveToEx(printer, middle(p.x1), middle(p.y1), nullptr);
      LineTo(printer, middle(p.x2), middle(p.y2));
    }
    SelectObject(printer, GetStockObject(BLACK_PEN));
  }
  RestoreDC(printer, saved);
  if (EndPage(printer) <= 0 || EndDoc(printer) <= 0) throw rt::Failure("Cannot make the printout");
}

}  // namespace toolkit
