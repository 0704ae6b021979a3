#include "model/reading/Sound.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "model/reading/Trace.h"
#include "runtime/NumberText.h"
#include "runtime/RealMath.h"

namespace model {
namespace {

constexpr double kToneLevel = 0.25;  // of full scale, before the timbre's overtones
constexpr double kTickLevel = 0.4;   // the sign change's tick
constexpr double kTickSeconds = 0.004;
constexpr double kTickPitch = 3000.0;
constexpr double kFadeSeconds = 0.01;  // in at the start, out at the end

// One period's wave at phase `phase` (radians): a sine at or above zero,
// odd overtones below it (a reedier sound).
double Wave(double phase, bool below) {
  const double s = std::sin(phase);
  return below ? s + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 : s;
}

std::int16_t Pcm(double v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

// The gains of the left and right ears for a place from 0 (left) to 1
// (right), of equal power.
std::pair<double, double> Pan(double place) {
  const double angle = place * std::numbers::pi / 2;
  return {std::cos(angle), std::sin(angle)};
}

// Where sample i lies over [a, b], from 0 at a to 1 at b: its index's
// part of the span, whatever the plot offers of the others.
double PlaceOfSample(int i) { return static_cast<double>(i) / (curves::kSampleCount - 1); }
// Where x lies over [a, b] (the middle for an empty interval).
double PlaceOf(const PlotRecord& plot, rt::Raw x) {
  const rt::Raw a = plot.A.value(), b = plot.B.value();
  if (!(a != b) || !rt::IsFinite(b - a)) return 0.5;
  return rt::ToDouble(std::clamp((x - a) / (b - a), rt::Raw(0), rt::Raw(1)));
}

void Put(StereoSound& sound, int frame, double left, double right) {
  sound.Samples[2 * static_cast<std::size_t>(frame)] = Pcm(left);
  sound.Samples[2 * static_cast<std::size_t>(frame) + 1] = Pcm(right);
}

}  // namespace

double PitchOf(rt::Raw y, rt::Raw yMin, rt::Raw yMax) {
  const rt::Raw span = yMax - yMin;
  double t = 0.5;
  if (span > 0 && rt::IsFinite(span)) t = rt::ToDouble(std::clamp((y - yMin) / span, rt::Raw(0), rt::Raw(1)));
  return kLowestPitch * std::exp2(kOctaves * t);
}

std::vector<int> SampleFrames(int samples, double seconds) {
  const int total = static_cast<int>(std::lround(seconds * kSoundRate));
  std::vector<int> frames;
  for (int i = 0; i <= samples; ++i)
    frames.push_back(static_cast<int>(static_cast<long long>(total) * i / std::max(samples, 1)));
  return frames;
}

std::vector<int> SignChanges(const PlotRecord& plot) {
  std::vector<int> changes;
  const auto sign = [&](int i) {
    const rt::Raw y = plot.Samples.YSample[i].value();
    return y > 0 ? 1 : y < 0 ? -1 : 0;
  };
  for (int i = 1, last = sign(0); i < OfferedSamples(plot); ++i) {
    const int now = sign(i);
    if (now != 0 && last != 0 && now != last) changes.push_back(i);
    if (now != 0) last = now;
  }
  return changes;
}

namespace {

// A tone over frames [from, to) of `sound`, faded in and out at the
// sound's own ends; the phase goes on from `phase` (no click between
// samples).
void Sing(StereoSound& sound, const ToneOfPoint& tone, int from, int to, double& phase) {
  const double step = 2 * std::numbers::pi * tone.Pitch / kSoundRate;
  const auto [left, right] = Pan(tone.Place);
  const int fade = static_cast<int>(kFadeSeconds * kSoundRate), last = sound.Frames() - 1;
  for (int f = from; f < to; ++f) {
    const double envelope = std::min({1.0, static_cast<double>(f) / fade, static_cast<double>(last - f) / fade});
    const double v = tone.Level * envelope * Wave(phase, tone.Below);
    Put(sound, f, v * left, v * right);
    // (the step is below pi, so one turn less is fmod's exact result, and
    // no compiler makes x87 code of it)
    phase += step;
    if (phase >= 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
  }
}

// The tone of y at `place` between the ears.
ToneOfPoint ToneOf(const PlotRecord& plot, double place, rt::Raw y, double level) {
  return {PitchOf(y, plot.Samples.YMin.value(), plot.Samples.YMax.value()), place, y < 0, level};
}

double LevelOf(const SoundSettings& settings) { return settings.Volume / 100.0; }

template <std::size_t N, class T>
std::optional<T> Stepped(const T (&steps)[N], T now, bool up) {
  const T* here = std::find(std::begin(steps), std::end(steps), now);
  if (here == std::end(steps)) return steps[N / 2];
  if (up) return here + 1 == std::end(steps) ? std::nullopt : std::optional<T>(here[1]);
  return here == std::begin(steps) ? std::nullopt : std::optional<T>(here[-1]);
}

}  // namespace

std::optional<SoundSettings> Slower(const SoundSettings& settings, bool slower) {
  const std::optional<double> seconds = Stepped(kSoundSpeeds, settings.Seconds, slower);
  if (!seconds) return std::nullopt;
  return SoundSettings{*seconds, settings.Volume};
}

std::optional<SoundSettings> Louder(const SoundSettings& settings, bool louder) {
  const std::optional<int> volume = Stepped(kSoundVolumes, settings.Volume, louder);
  if (!volume) return std::nullopt;
  return SoundSettings{settings.Seconds, *volume};
}

std::string SpeedSpoken(const SoundSettings& settings, std::string_view separator) {
  return "il grafico in " + rt::ReadableText(rt::FromDouble(settings.Seconds), 3, separator) + " secondi";
}

std::string VolumeSpoken(const SoundSettings& settings) {
  return "volume al " + std::to_string(settings.Volume) + " per cento";
}

StereoSound CurveSound(const PlotRecord& plot, const SoundSettings& settings) {
  StereoSound sound;
  const int count = OfferedSamples(plot);
  if (count == 0) return sound;
  const std::vector<int> frames = SampleFrames(count, settings.Seconds);
  sound.Samples.assign(2 * static_cast<std::size_t>(frames.back()), 0);
  double phase = 0;
  const double level = kToneLevel * LevelOf(settings), tickLevel = kTickLevel * LevelOf(settings);
  for (int i = 0; i < count; ++i)
    Sing(sound, ToneOf(plot, PlaceOfSample(i), plot.Samples.YSample[i].value(), level), frames[i], frames[i + 1],
         phase);
  // A tick where the sign changes, over the tone, where the sample lies.
  const int tick = static_cast<int>(kTickSeconds * kSoundRate);
  for (const int i : SignChanges(plot)) {
    const auto [left, right] = Pan(PlaceOfSample(i));
    for (int k = 0; k < tick && frames[i] + k < frames.back(); ++k) {
      const double decay = 1.0 - static_cast<double>(k) / tick;
      const double v = tickLevel * decay * std::sin(2 * std::numbers::pi * kTickPitch * k / kSoundRate);
      const std::size_t at = 2 * static_cast<std::size_t>(frames[i] + k);
      Put(sound, frames[i] + k, sound.Samples[at] / 32767.0 + v * left, sound.Samples[at + 1] / 32767.0 + v * right);
    }
  }
  return sound;
}

std::optional<ToneOfPoint> PointToneOf(const PlotRecord& plot, int i, const SoundSettings& settings) {
  if (i < 0 || i >= OfferedSamples(plot)) return std::nullopt;
  return ToneOf(plot, PlaceOfSample(i), plot.Samples.YSample[i].value(), kToneLevel * LevelOf(settings));
}

std::optional<ToneOfPoint> PointToneOf(const PlotRecord& plot, rt::Raw x, rt::Raw y, const SoundSettings& settings) {
  if (!plot.Plotted()) return std::nullopt;
  return ToneOf(plot, PlaceOf(plot, x), y, kToneLevel * LevelOf(settings));
}

StereoSound PointTone(const ToneOfPoint& tone) {
  StereoSound sound;
  const int frames = static_cast<int>(kPointToneSeconds * kSoundRate);
  sound.Samples.assign(2 * static_cast<std::size_t>(frames), 0);
  double phase = 0;
  Sing(sound, tone, 0, frames, phase);
  return sound;
}

StereoSound PointTone(const PlotRecord& plot, int i, const SoundSettings& settings) {
  const std::optional<ToneOfPoint> tone = PointToneOf(plot, i, settings);
  return tone ? PointTone(*tone) : StereoSound{};
}

StereoSound PointTone(const PlotRecord& plot, rt::Raw x, rt::Raw y, const SoundSettings& settings) {
  const std::optional<ToneOfPoint> tone = PointToneOf(plot, x, y, settings);
  return tone ? PointTone(*tone) : StereoSound{};
}

}  // namespace model
