// A plot surface of a given client size that shows nothing: the plot
// record keeps what was drawn. The command line draws on it.
#pragma once

#include "canvas/NoCanvas.h"
#include "model/PlotSurface.h"

namespace model {

class UnseenSurface : public PlotSurface {
 public:
  UnseenSurface(int clientWidth, int clientHeight) : clientWidth_(clientWidth), clientHeight_(clientHeight) {}
  canvas::Canvas& Canvas() override { return nowhere_; }
  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }

 private:
  canvas::NoCanvas nowhere_;
  int clientWidth_, clientHeight_;
};

}  // namespace model
