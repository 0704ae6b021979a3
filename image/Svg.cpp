/*
 * Turns recorded primitives into one SVG string, written front to back in painting order, so later
 * shapes cover earlier ones. Texts and rectangles become one element each, while a run of joined
 * lines in one colour becomes a single polyline. The small helpers format colours, text and
 * lengths for the markup.
 */
#include "image/Svg.h"

#include <algorithm>
#include <cstdio>

namespace image {
namespace {

std::string Hex(canvas::TColor color) {
  // Seven characters and the terminating zero: red 255, green 128, blue 0 gives "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

// `text` as XML character data.
std::string Escaped(const std::string& text) {
  // Quotes stay as they are, so the result suits element content but not an attribute value.
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Pixels as millimetres at 96 to the inch.
std::string Millimetres(int pixels) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3fmm", pixels * 25.4 / 96);
  return text;
}

}  // namespace

std::string SvgDocument(std::span<const canvas::Primitive> primitives, const canvas::PixelRect& area,
                        const std::string& title) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
  svg.append(Millimetres(area.Width())).append("\" height=\"").append(Millimetres(area.Height()));
  // The viewBox starts at the area's own corner, so primitives keep their coordinates unshifted;
  // one user unit is one pixel, whatever the size in millimetres.
  svg.append("\"\n viewBox=\"")
      .append(std::to_string(area.Left))
      .append(" ")
      .append(std::to_string(area.Top))
      .append(" ")
      .append(std::to_string(area.Width()))
      .append(" ")
      .append(std::to_string(area.Height()));
  svg.append("\"\n xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n<title>");
  svg.append(Escaped(title)).append("</title>\n");
  // Polylines inherit fill="none" from this group; without it SVG would fill them in black.
  // Rectangles and texts set their own fill.
  svg.append("<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"miter\">\n");
  // The header has no increment because each branch advances i itself, a polyline by its whole
  // run.
  for (std::size_t i = 0; i < primitives.size();) {
    const canvas::Primitive& p = primitives[i];
    if (p.kind == canvas::Primitive::Text) {
      // Text, in its box: from its left edge or about its middle, its
      // baseline where the digits' middle lies on the box's (a third of
      // the font's size below it).
      const int left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2);
      const int middle = (std::min(p.y1, p.y2) + std::max(p.y1, p.y2)) / 2;
      svg.append("<text x=\"").append(std::to_string(p.atStart ? left : (left + right) / 2));
      svg.append("\" y=\"")
          .append(std::to_string(middle + canvas::kTextPixels / 3))
          .append("\" fill=\"")
          .append(Hex(p.pen));
      svg.append("\" stroke=\"none\" font-family=\"")
          .append(canvas::kTextFamily)
          .append(", ")
          .append(canvas::kTextFallbackFamily)
          .append(", sans-serif\" font-size=\"");
      svg.append(std::to_string(canvas::kTextPixels))
          .append("\" text-anchor=\"")
          .append(p.atStart ? "start" : "middle");
      svg.append("\">").append(Escaped(p.text)).append("</text>\n");
      ++i;
      continue;
    }
    if (p.kind == canvas::Primitive::Rectangle) {
      // Its outline runs from the first corner up to, not including, the
      // second: a square of one pixel's pen around the cells it covers.
      const int left = std::min(p.x1, p.x2), top = std::min(p.y1, p.y2);
      // Corners at 10 and 20 give a width of 9, so the outline's far side lies at 19, the last
      // pixel painted.
      const int width = std::max(p.x1, p.x2) - left - 1, height = std::max(p.y1, p.y2) - top - 1;
      svg.append("<rect vector-effect=\"non-scaling-stroke\" x=\"").append(std::to_string(left));
      svg.append("\" y=\"").append(std::to_string(top)).append("\" width=\"").append(std::to_string(width));
      svg.append("\" height=\"").append(std::to_string(height)).append("\" fill=\"").append(Hex(p.brush));
      svg.append("\" stroke=\"").append(Hex(p.pen)).append("\"/>\n");
      ++i;
      continue;
    }
    // Only lines get here, as PolylineEnd checks the kind of the followers but not of the first.
    // It returns at least i + 1, so the loop always moves on.
    const std::size_t end = canvas::PolylineEnd(primitives, i);
    svg.append("<polyline vector-effect=\"non-scaling-stroke\" stroke=\"").append(Hex(p.pen));
    svg.append("\" points=\"").append(std::to_string(p.x1)).append(",").append(std::to_string(p.y1));
    // Each line adds only its far end, since its start is the point before: (0,0)-(5,5) and
    // (5,5)-(9,2) give "0,0 5,5 9,2".
    for (std::size_t k = i; k < end; ++k)
      svg.append(" ").append(std::to_string(primitives[k].x2)).append(",").append(std::to_string(primitives[k].y2));
    svg.append("\"/>\n");
    i = end;
  }
  svg.append("</g>\n</svg>\n");
  return svg;
}

}  // namespace image
