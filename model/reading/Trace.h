// Following the curve: a marker on one of the samples of the plot on the
// window, moved by keys or the pointer, with what it shows, says and
// copies of the point it is on. The point is the sample itself, as the
// tables hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/reading/PlotRecord.h"

namespace model {

// How many samples the plot offers from the first on: all of them when it
// was drawn to its end, else those its curve reached before the fault
// (none when it reached no line).
int OfferedSamples(const PlotRecord& plot);

// The offered sample nearest the abscissa `x` (the first of two as near).
int NearestSample(const PlotRecord& plot, rt::Raw x);

// Where the plot drew sample `i`, in the client coordinates of its draw;
// none where its place cannot be worked out.
struct SamplePixel {
  int X = 0, Y = 0;
};
std::optional<SamplePixel> PixelOfSample(const PlotRecord& plot, int i);

// Sample `i`'s x and y as beside the marker, "x = 0,8  y = 0,32": at an
// extreme as the result boxes show it (its abscissa too, where that is
// the one its box shows); elsewhere with two decimals' worth of digits at
// least and as many more as tell it from its neighbours (where they
// differ), 0 within a millionth of a step of zero, as a person writes
// numbers (rt::ReadableText), with `separator`.
std::string SampleLabel(const PlotRecord& plot, int i, std::string_view separator);
// Where the label of sample `i`'s marker goes, `width` x `height`, in the
// client coordinates of the draw: beside the marker, above or below it,
// right or left of it (farther off where those are taken), the first of
// those places within the plot box that covers neither the curve nor a
// number of the grid; where none is clear, the first within the box.
canvas::PixelRect MarkerLabelPlace(const PlotRecord& plot, int i, int width, int height);

// "x<TAB>y" in the table of values' notation, which reads back to the
// sample's exact bits.
std::string SampleCopied(const PlotRecord& plot, int i, std::string_view separator);

// A point of the curve away from the samples: (x, f(x)) as the curve's
// own routine computes it at x.
struct CurvePoint {
  rt::ExtReal X, Y;
};

// The marker's place on the plot: a sample, or a point of the curve that
// the user asked for by its x; none while not following.
class Trace {
 public:
  // Starts on the offered sample nearest `x`, or the middle one without
  // one. False, and not following, when the plot offers none.
  bool Start(const PlotRecord& plot, std::optional<rt::Raw> x);
  void End() {
    index_.reset();
    point_.reset();
  }
  bool Active() const { return index_.has_value(); }
  // The sample the marker is on (on a point away from them, the nearest);
  // -1 while not following.
  int Index() const { return index_.value_or(-1); }
  // The point away from the samples the marker is on, if it is on one.
  const std::optional<CurvePoint>& Point() const { return point_; }

  // The moves: by `delta` samples (held at the ends; from a point away
  // from the samples, the first sample on that side counts as one), to
  // sample `i`, to the sample of the minimum or of the maximum (the first
  // of its value, where it is offered), to the next sample on (`forward`)
  // or back where the curve's sign changes (the first of the two about
  // the change, on the way). Each gives where the marker was before it,
  // or none when it did not move.
  std::optional<int> MoveBy(const PlotRecord& plot, int delta);
  std::optional<int> MoveTo(const PlotRecord& plot, int i);
  std::optional<int> ToMinimum(const PlotRecord& plot);
  std::optional<int> ToMaximum(const PlotRecord& plot);
  std::optional<int> ToSignChange(const PlotRecord& plot, bool forward);

  // Puts the marker on the curve at `x` (the user's `text` for it, read
  // with `separator`), starting to follow if it was not: the curve's own
  // routine computes f(x) in the numeric environment, and its fault, like
  // a text that is no number or an x outside [a, b], is the command's
  // failure (rt::Failure).
  void GoTo(const PlotRecord& plot, const std::string& text, std::string_view separator);

 private:
  std::optional<int> index_;
  std::optional<CurvePoint> point_;
};

// The marker's pixel, label, spoken text and copied text wherever it is:
// on a sample (as PixelOfSample, SampleLabel, SampleSpoken, SampleCopied
// give them), or on a point away from them (its x as it reads back, y to
// six significant digits).
std::optional<SamplePixel> MarkerPixel(const PlotRecord& plot, const Trace& trace);
std::string MarkerLabel(const PlotRecord& plot, const Trace& trace, std::string_view separator);
std::string MarkerSpoken(const PlotRecord& plot, const Trace& trace, std::optional<int> from,
                         std::string_view separator);
std::string MarkerCopied(const PlotRecord& plot, const Trace& trace, std::string_view separator);

// How many times the curve changes sign between the samples `from` and
// `to` (either order), from each sample to the next.
int SignChangesBetween(const PlotRecord& plot, int from, int to);

// What a screen reader is told as the marker reaches sample `i` from
// `from`: "x 0,8, y 0,32" (the label's numbers, a power of ten in words),
// then what it reached: "minimo", "massimo", "primo punto", "ultimo
// punto", "y uguale a zero", and the changes of sign on the way: "cambio
// di segno" on one step, "un cambio di segno" or "3 cambi di segno" on a
// jump.
std::string SampleSpoken(const PlotRecord& plot, int i, std::optional<int> from, std::string_view separator);

}  // namespace model
