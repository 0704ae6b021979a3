/*
 * Integer scaling of layout values, with all rounding left to MulDiv.
 */
#include "toolkit/logic/FontSizing.h"

#include <cstdint>
#include <cstdlib>

namespace toolkit {

int MulDiv(int a, int b, int c) {
  // 64 bits hold the product of two ints; c must not be 0 and the result must fit an int.
  // MulDiv(-11, 16, 13): (176 + 6) / 13 = 14, negated to -14.
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int TextHeightAt(int pixelsPerInch) { return MulDiv(kDesignTextHeight, pixelsPerInch, kDesignPixelsPerInch); }

int FontSizedLayout(int value, int textHeight) {
  if (textHeight == kDesignTextHeight) return value;
  return MulDiv(value, textHeight, kDesignTextHeight);
}

}  // namespace toolkit
