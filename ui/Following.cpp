#include "ui/Following.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/Descriptions.h"
#include "model/reading/Trace.h"
#include "plot/Marker.h"
#include "runtime/NumberText.h"
#include "toolkit/Export.h"
#include "toolkit/Sound.h"
#include "toolkit/TApplication.h"
#include "toolkit/TextQuestion.h"

namespace ui {

using TKey = toolkit::TForm::TKey;

Follower::Follower(toolkit::TForm& form, model::WindowModel& model, PlotPointer& pointer)
    : form_(form), model_(model), pointer_(pointer) {}

bool Follower::Active() const { return model_.Following().Active(); }

void Follower::FollowCurve() {
  if (!model_.TraceOn()) return;
  const model::PlotRecord& plot = model_.Plot();
  // From the menu opened on the plot: the sample under the pointer.
  std::optional<rt::Raw> x;
  if (form_.Commands().RunningFromMenu() &&
      OnPlotFrame(form_, plot, form_.Commands().MenuX(), form_.Commands().MenuY()))
    x = model::AbscissaAt(plot, plot.Place.PlotXOfClient(form_.Commands().MenuX(), form_.ScrollX()));
  if (!model_.Following().Start(plot, x)) return;
  Begin();
}

void Follower::Begin() {
  form_.SetKeyCapture([this](TKey key) { return Key(key); });
  form_.FocusImage(true);
  Moved(std::nullopt);
}

void Follower::Hovered(int x, int y) {
  if (!Active() || !OnPlotFrame(form_, model_.Plot(), x, y)) return;
  const model::PlotRecord& plot = model_.Plot();
  if (const std::optional<rt::Raw> at = model::AbscissaAt(plot, plot.Place.PlotXOfClient(x, form_.ScrollX())))
    if (const std::optional<int> from = model_.Following().MoveTo(plot, model::NearestSample(plot, *at))) Moved(from);
}

bool Follower::Key(TKey key) {
  if (key == TKey::Escape && toolkit::SoundPlaying()) {
    toolkit::StopSound();
    return true;
  }
  // The sound's speed and volume, while listening or following.
  if (key == TKey::V || key == TKey::L || key == TKey::Plus || key == TKey::Minus) {
    if (!Active() && !toolkit::SoundPlaying()) return false;
    ChangeSound(key);
    return true;
  }
  if (!Active()) return false;
  model::Trace& trace = model_.Following();
  const model::PlotRecord& plot = model_.Plot();
  const std::string separator = toolkit::DecimalSeparator();
  std::optional<int> from;
  switch (key) {
    case TKey::Left:
    case TKey::Right:
    case TKey::PageDown:
    case TKey::PageUp: {
      const int by = key == TKey::Left ? -1 : key == TKey::Right ? 1 : key == TKey::PageDown ? -10 : 10;
      from = trace.MoveBy(plot, by);
      // Past the first or last sample: the interval moves on, as "Sposta"
      // moves it, the marker staying where it was on the curve.
      if (!from && !trace.Point() && (trace.Index() == 0 || trace.Index() == model::OfferedSamples(plot) - 1) &&
          (by < 0) == (trace.Index() == 0)) {
        MoveOn(by < 0 ? -1 : +1);
        return true;
      }
      break;
    }
    case TKey::ShiftLeft: MoveOn(-1); return true;
    case TKey::ShiftRight: MoveOn(+1); return true;
    case TKey::Home: from = trace.MoveTo(plot, 0); break;
    case TKey::End: from = trace.MoveTo(plot, model::OfferedSamples(plot) - 1); break;
    case TKey::Up: from = trace.ToMaximum(plot); break;
    case TKey::Down: from = trace.ToMinimum(plot); break;
    case TKey::Z:
    case TKey::ShiftZ:
      from = trace.ToSignChange(plot, key == TKey::Z);
      if (!from) {
        form_.Announce(key == TKey::Z ? "nessun cambio di segno pi\u00f9 avanti"
                                      : "nessun cambio di segno pi\u00f9 indietro");
        return true;
      }
      break;
    case TKey::X: GoToX(); return true;
    case TKey::Escape: End(); return true;
    case TKey::Leave: End(); return false;  // to a control: the keys are its own again
    case TKey::Copy: toolkit::CopyText(model::MarkerCopied(plot, trace, separator)); return true;
    case TKey::V:
    case TKey::L:
    case TKey::Plus:
    case TKey::Minus: return true;  // (above)
  }
  if (from)
    Moved(from);
  else  // held at an end, or on the extreme already: where it is, again
    form_.Announce(model::MarkerSpoken(plot, trace, std::nullopt, separator));
  return true;
}

void Follower::MoveOn(int direction) {
  const model::PlotRecord& before = model_.Plot();
  const model::Trace& trace = model_.Following();
  const rt::Raw x = trace.Point() ? trace.Point()->X.value() : before.Samples.XSample[trace.Index()].value();
  pointer_.ZoomTo(model::StepTexts(before, direction, toolkit::DecimalSeparator()));
  // The draw ended the following: it goes on from the sample nearest the
  // point it was on.
  if (!model_.TraceOn() || !model_.Following().Start(model_.Plot(), x)) return;
  Begin();
}

void Follower::ChangeSound(TKey key) {
  const bool speed = key == TKey::V || key == TKey::L;
  const std::optional<model::SoundSettings> changed =
      speed ? model::Slower(sound_, key == TKey::L) : model::Louder(sound_, key == TKey::Plus);
  if (changed) sound_ = *changed;
  form_.Announce(speed ? model::SpeedSpoken(sound_, toolkit::DecimalSeparator()) : model::VolumeSpoken(sound_));
  // The curve playing is heard again from its start, as it now sounds.
  if (changed && toolkit::SoundPlaying()) {
    model::StereoSound curve = model::CurveSound(model_.Plot(), sound_);
    toolkit::StartSound(std::move(curve.Samples), curve.Rate, toolkit::SoundUse::Asked);
  }
}

void Follower::GoToX() {
  if (!model_.TraceOn()) return;
  const model::PlotRecord& plot = model_.Plot();
  const model::Trace& trace = model_.Following();
  const std::string separator = toolkit::DecimalSeparator();
  // The line holds the marker's x, where there is one.
  std::string start;
  if (trace.Active()) {
    const std::string label = model::MarkerLabel(plot, trace, separator);  // "x = ...  y = ..."
    start = label.substr(4, label.find("  y = ") - 4);
  }
  const std::string prompt = "x, tra " + rt::ResultText(std::min(plot.A, plot.B), separator) + " e " +
                             rt::ResultText(std::max(plot.A, plot.B), separator) + ":";
  toolkit::AskText({"Vai a x", prompt, start}, [this](const std::optional<std::string>& text) {
    if (!text || !model_.TraceOn()) return;
    model_.Following().GoTo(model_.Plot(), *text, toolkit::DecimalSeparator());
    Begin();
  });
}

void Follower::Moved(std::optional<int> from) {
  ShowTraceMarker();
  const model::Trace& trace = model_.Following();
  form_.Announce(model::MarkerSpoken(model_.Plot(), trace, from, toolkit::DecimalSeparator()));
  // The point's tone, where there is a sound output (an extra: without one
  // the marker says and shows it all the same).
  // It is made on the sound thread, not here.
  const std::optional<model::ToneOfPoint> tone =
      trace.Point() ? model::PointToneOf(model_.Plot(), trace.Point()->X.value(), trace.Point()->Y.value(), sound_)
                    : model::PointToneOf(model_.Plot(), trace.Index(), sound_);
  if (tone)
    toolkit::StartSound([tone = *tone] { return model::PointTone(tone).Samples; }, model::kSoundRate,
                        toolkit::SoundUse::Tone);
}

void Follower::ShowTraceMarker() {
  const model::PlotRecord& plot = model_.Plot();
  const model::Trace& trace = model_.Following();
  const int i = trace.Index();
  const std::optional<model::SamplePixel> pixel = model::MarkerPixel(plot, trace);
  if (!Active() || !pixel) {
    form_.ShowMarker({});
    return;
  }
  toolkit::TForm::TMarker marker;
  marker.Shape = plot::MarkerRing(plot.Place.ContentX(pixel->X), plot.Place.ContentY(pixel->Y));
  // The label beside it, where it covers neither the curve nor the
  // grid's numbers, its text measured in the window font.
  marker.Label = model::MarkerLabel(plot, trace, toolkit::DecimalSeparator());
  marker.LabelBox = plot.Place.InContent(model::MarkerLabelPlace(
      plot, i, form_.TextWidth(marker.Label) + plot::kMarkerLabelPadding, plot::kMarkerLabelHeight));
  marker.Shape.push_back(plot::MarkerLabelBox(marker.LabelBox));
  form_.ShowMarker(std::move(marker));
}

void Follower::End() {
  model_.Following().End();
  FollowModel();
}

void Follower::FollowModel() {
  if (Active()) return;
  form_.ShowMarker({});
  form_.FocusImage(false);
  // (the keys stay taken while the curve's sound plays: Escape stops it)
  if (form_.KeyCapture() && !toolkit::SoundPlaying()) form_.SetKeyCapture({});
}

void Follower::Listen() {
  if (toolkit::SoundPlaying()) {  // the entry again: stopped
    toolkit::StopSound();
    return;
  }
  if (!model_.TraceOn()) return;
  model::StereoSound sound = model::CurveSound(model_.Plot(), sound_);
  toolkit::StartSound(std::move(sound.Samples), sound.Rate, toolkit::SoundUse::Asked);
  // Escape stops it too, wherever the focus is.
  if (!form_.KeyCapture()) form_.SetKeyCapture([this](TKey key) { return Key(key); });
}

}  // namespace ui
