// Following the curve: the marker on a sample, moved by the keys and the
// pointer, until Escape, a click beside the plot or a new draw; what it
// says and the tone it plays; and the curve's sound.
#pragma once

#include <optional>

#include "model/WindowModel.h"
#include "model/reading/Sound.h"
#include "toolkit/TForm.h"
#include "ui/PlotBox.h"
#include "ui/PlotPointer.h"

namespace ui {

class Follower {
 public:
  // `pointer` moves the interval when the marker goes past an end.
  Follower(toolkit::TForm& form, model::WindowModel& model, PlotPointer& pointer);

  // The curve is being followed, on the model's sample.
  bool Active() const;
  // "Segui la curva": from the sample under the menu's pointer, or the
  // middle one.
  void FollowCurve();
  // "Vai a x…": the marker on the curve at an x the user types.
  void GoToX();
  // "Ascolta il grafico": the curve as sound, or the sound stopped.
  void Listen();
  // The pointer over the plot while following: the marker to the sample
  // nearest its column.
  void Hovered(int x, int y);
  // The marker where the model's trace is, or none once it ended.
  void ShowTraceMarker();
  // The window follows the model: a trace the model ended (a draw, a
  // change of a or b) leaves no marker and takes no more keys.
  void FollowModel();
  void End();

 private:
  // Following from the trace's place on: its keys taken, the focus on the
  // plot, the point shown and said.
  void Begin();
  // A key taken while following or while the curve's sound plays (Escape
  // stops the sound first).
  bool Key(toolkit::TForm::TKey key);
  void Moved(std::optional<int> from);
  // The interval moved a tenth of its span (`direction` -1 or +1), the
  // marker staying near the point it was on.
  void MoveOn(int direction);
  // V, L, + or -: the sound's speed or volume a step on, said.
  void ChangeSound(toolkit::TForm::TKey key);

  toolkit::TForm& form_;
  model::WindowModel& model_;
  PlotPointer& pointer_;
  model::SoundSettings sound_;  // as the listener set it, while the program runs
};

}  // namespace ui
