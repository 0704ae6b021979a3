// Painting a form's client area on Windows: from what the form keeps
// (background, labels, what the canvas painted, the band) into a bitmap of
// its own, then onto the screen at once; and the buttons, drawn by the
// form so that their captions take their fonts' colours.
#include <algorithm>
#include <cstdint>

#include "image/Raster.h"
#include "toolkit/TForm.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

RECT RectOf(const canvas::PixelRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

canvas::PixelRect Intersection(const canvas::PixelRect& a, const canvas::PixelRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// A bitmap of 32 bits a pixel that GDI paints into and the toolkit sets
// pixels of, for one paint of `area` of the content. Its device context
// takes content coordinates.
class PaintBitmap {
 public:
  PaintBitmap(HDC screen, const canvas::PixelRect& area)
      : area_(area),
        dc_(CreateCompatibleDC(screen)),
        bitmap_(MakeBitmap(screen, area.Width(), area.Height(), pixels_)) {
    if (dc_ && bitmap_.Get()) {
      old_ = SelectObject(dc_, bitmap_.Get());
      SetViewportOrgEx(dc_, -area.Left, -area.Top, nullptr);
    }
  }
  ~PaintBitmap() {
    if (old_) SelectObject(dc_, old_);
    if (dc_) DeleteDC(dc_);
  }
  PaintBitmap(const PaintBitmap&) = delete;
  PaintBitmap& operator=(const PaintBitmap&) = delete;

  bool Ready() const { return pixels_ != nullptr && old_ != nullptr; }
  HDC Dc() const { return dc_; }
  const canvas::PixelRect& Area() const { return area_; }

  // Sets a pixel of the content, inside `clip` only (0xRRGGBB).
  void Put(int x, int y, std::uint32_t rgb, const canvas::PixelRect& clip) {
    if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return;
    pixels_[static_cast<std::size_t>(y - area_.Top) * static_cast<std::size_t>(area_.Width()) +
            static_cast<std::size_t>(x - area_.Left)] = rgb;
  }
  std::uint32_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(y - area_.Top) * static_cast<std::size_t>(area_.Width()) +
                   static_cast<std::size_t>(x - area_.Left)];
  }

  // Onto the window at the client point (x, y).
  void PutOn(HDC window, int x, int y) const {
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    BitBlt(window, x, y, area_.Width(), area_.Height(), dc_, 0, 0, SRCCOPY);
  }

 private:
  canvas::PixelRect area_;
  HDC dc_;
  std::uint32_t* pixels_ = nullptr;
  GdiObject<HBITMAP> bitmap_;
  HGDIOBJ old_ = nullptr;
};

// A rectangle as GDI's Rectangle paints it: the outline in the pen from
// the first corner up to, not including, the second, the inside in the
// brush. Lines are set pixel by pixel (image/Raster.h), so that they
// are the very pixels the other side's window shows: GDI's own LineTo
// leaves out the last pixel and breaks ties its own way. On a screen of
// more device pixels than layout pixels (`ratio`), both as
// image::ForEachDevicePixel sets them, as the scaled PNG has them; `clip`
// is then in device pixels.
void PaintPrimitive(PaintBitmap& bitmap, canvas::Primitive p, int dx, int dy, const canvas::PixelRect& clip,
                    double ratio) {
  if (p.kind == canvas::Primitive::Text) {
    GdiFlush();
    HDC dc = bitmap.Dc();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    const auto device = [ratio](int v) { return image::DeviceEdge(v, ratio); };
    PaintText(dc, p,
              RECT{device(std::min(p.x1, p.x2) + dx), device(std::min(p.y1, p.y2) + dy),
                   device(std::max(p.x1, p.x2) + dx), device(std::max(p.y1, p.y2) + dy)},
              static_cast<int>(std::lround(canvas::kTextPixels * ratio)));
    RestoreDC(dc, saved);
    return;
  }
  if (ratio != 1) {
    p.x1 += dx;
    p.x2 += dx;
    p.y1 += dy;
    p.y2 += dy;
    GdiFlush();
    image::ForEachDevicePixel(p, ratio, [&](int x, int y, std::uint32_t rgb) { bitmap.Put(x, y, rgb, clip); });
    return;
  }
  if (p.kind == canvas::Primitive::Rectangle) {
    HDC dc = bitmap.Dc();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ColorRefOf(p.pen)));
    GdiObject<HBRUSH> brush(CreateSolidBrush(ColorRefOf(p.brush)));
    SelectObject(dc, pen.Get());
    SelectObject(dc, brush.Get());
    Rectangle(dc, p.x1 + dx, p.y1 + dy, p.x2 + dx, p.y2 + dy);
    RestoreDC(dc, saved);
    return;
  }
  GdiFlush();
  image::ForEachPrimitivePixel(p, [&](int x, int y, std::uint32_t rgb) { bitmap.Put(x + dx, y + dy, rgb, clip); });
}

// The band's wash (kBandWash) over `band` of the bitmap.
void PaintBand(PaintBitmap& bitmap, const canvas::PixelRect& band) {
  const canvas::PixelRect washed = Intersection(band, bitmap.Area());
  if (washed.Empty()) return;
  GdiFlush();
  const auto alpha = static_cast<std::uint32_t>(kBandWash.Alpha);
  const auto blend = [alpha](std::uint32_t under, std::uint32_t over) {
    return (under * (255 - alpha) + over * alpha + 127) / 255;
  };
  const TColor over = kBandWash.Color;
  for (int y = washed.Top; y < washed.Bottom; ++y)
    for (int x = washed.Left; x < washed.Right; ++x) {
      std::uint32_t& pixel = bitmap.At(x, y);
      const std::uint32_t r = blend(pixel >> 16 & 0xFF, over.r), g = blend(pixel >> 8 & 0xFF, over.g),
                          b = blend(pixel & 0xFF, over.b);
      pixel = r << 16 | g << 8 | b;
    }
}

}  // namespace

GdiObject<HBITMAP> MakeBitmap(HDC dc, int width, int height, std::uint32_t*& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  pixels = bitmap.Get() ? static_cast<std::uint32_t*>(bits) : nullptr;
  return bitmap;
}

void TForm::Native::PaintClient(TForm& form, HDC target, const RECT& dirty) {
  // The content's device pixels.
  const int x = Device(ScrollX), y = Device(ScrollY);
  const canvas::PixelRect area{dirty.left + x, dirty.top + y, dirty.right + x, dirty.bottom + y};
  const auto device = [this](const canvas::PixelRect& r) {
    return canvas::PixelRect{Device(r.Left), Device(r.Top), Device(r.Right), Device(r.Bottom)};
  };
  if (area.Empty()) return;
  // The background and the labels onto `dc`, in the content's device pixels.
  const auto paintBackground = [&](HDC dc) {
    GdiObject<HBRUSH> background(CreateSolidBrush(ColorRefOf(form.Color())));
    const RECT all = RectOf(area);
    FillRect(dc, &all, background.Get());
    TControl::ClientPainter client{dc, area};
    form.PaintControlsOnClient(client);
  };
  if (form.RetainedPainting().Runs().empty() && form.Band().Empty() && form.Marker().Empty()) {
    // Nothing else: straight onto the target, as GDI paints them (a bitmap
    // the size of the client area first would cost a start more than all
    // the rest of its painting).
    POINT origin{};
    SetViewportOrgEx(target, -x, -y, &origin);
    paintBackground(target);
    SetViewportOrgEx(target, origin.x, origin.y, nullptr);
    return;
  }
  PaintBitmap bitmap(target, area);
  if (!bitmap.Ready()) {  // no memory for the bitmap: the background at least
    GdiObject<HBRUSH> background(CreateSolidBrush(ColorRefOf(form.Color())));
    FillRect(target, &dirty, background.Get());
    return;
  }
  paintBackground(bitmap.Dc());
  for (const RetainedDrawing::Run& run : form.RetainedPainting().Runs()) {
    const canvas::PixelRect clip = Intersection(device(run.Where.Clip), area);
    if (clip.Empty()) continue;
    for (const canvas::Primitive& primitive : run.Primitives)
      PaintPrimitive(bitmap, primitive, run.Where.Dx, run.Where.Dy, clip, Ratio);
  }
  PaintBand(bitmap, device(form.Band()));
  const TForm::TMarker& marker = form.Marker();
  for (const canvas::Primitive& primitive : marker.Shape) PaintPrimitive(bitmap, primitive, 0, 0, area, Ratio);
  if (!marker.Label.empty()) {
    GdiFlush();
    HGDIOBJ old = SelectObject(bitmap.Dc(), FontOf(form, form.Font()));
    SetBkMode(bitmap.Dc(), TRANSPARENT);
    SetTextColor(bitmap.Dc(), ColorRefOf(form.Font().Color));
    RECT box = RectOf(device(marker.LabelBox));
    const std::wstring label = Wide(marker.Label);
    DrawTextW(bitmap.Dc(), label.c_str(), static_cast<int>(label.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(bitmap.Dc(), old);
  }
  GdiFlush();
  bitmap.PutOn(target, dirty.left, dirty.top);
}

void TForm::Native::Paint(TForm& form) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(Window, &paint);
  PaintClient(form, screen, paint.rcPaint);
  EndPaint(Window, &paint);
}

void TForm::Native::PaintButton(const TButton& button, const DRAWITEMSTRUCT& item) {
  RECT face = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  HGDIOBJ old = SelectObject(item.hDC, FontOf(*Form, button.Font()));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ColorRefOf(button.Font().Color));
  RECT text = item.rcItem;
  if (pushed) OffsetRect(&text, 1, 1);
  const std::wstring caption = Wide(button.Caption());
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, old);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(item.hDC, &focus);
  }
}

}  // namespace toolkit
