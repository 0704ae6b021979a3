// Where a plot lies in a client area: the box its samples map onto and
// the frame drawn around it.
#pragma once

#include <cstdint>

#include "canvas/Recording.h"

namespace plot {

// Where a plot lies for a client size, worked out once for each draw: the
// box the samples map onto and the frame drawn two pixels outside it.
struct PlotFrame {
  // The samples map from Left to Right and from Bottom to Top, every one
  // of the four edges included.
  canvas::PixelRect Box;
  canvas::PixelRect Outline;  // the frame's corners, as the canvas is given them
  // What drawing the frame paints (its outline and white fill).
  canvas::PixelRect Painted() const;
  friend bool operator==(const PlotFrame&, const PlotFrame&) = default;
};

// Left and Top leave room for the input column and the coefficient row;
// Right and Bottom keep a margin from the client's far edges.
constexpr std::int32_t kPlotLeft = 160, kPlotTop = 130, kPlotRightMargin = 5, kPlotBottomMargin = 10;
PlotFrame PlotFrameFor(std::int32_t clientWidth, std::int32_t clientHeight);

// The smallest client area whose plot box is neither empty nor inverted
// (Right > Left, Bottom > Top).
constexpr std::int32_t kSmallestClientWidth = kPlotLeft + kPlotRightMargin + 1;
constexpr std::int32_t kSmallestClientHeight = kPlotTop + kPlotBottomMargin + 1;

}  // namespace plot
