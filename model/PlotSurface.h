// Where a draw puts the plot: a canvas and the client size it is laid out
// for, at this moment.
#pragma once

#include "canvas/Canvas.h"

namespace model {

class PlotSurface {
 public:
  virtual ~PlotSurface() = default;
  virtual canvas::Canvas& Canvas() = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Where the client origin lies in the window's content: the scroll
  // position, which a plot keeps to map pixels back to values.
  virtual int OriginX() const { return 0; }
  virtual int OriginY() const { return 0; }
};

}  // namespace model
