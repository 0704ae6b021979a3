// The curve as sound: the samples played from a to b in about three
// seconds, the pitch following y on a musical scale of two and a half
// octaves from the minimum to the maximum, the sound moving from the left
// ear to the right as x goes from a to b, a short tick where y changes
// sign and a brighter timbre where y is below zero. Made as 16-bit stereo
// PCM, for the sound output or a WAV file (image/Wav.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/reading/PlotRecord.h"

namespace model {

inline constexpr int kSoundRate = 44100;           // frames a second
inline constexpr double kSoundSeconds = 3.0;       // the whole curve, unless the listener asks otherwise
inline constexpr double kLowestPitch = 220.0;      // Hz, for the minimum
inline constexpr double kOctaves = 2.5;            // up to the maximum
inline constexpr double kPointToneSeconds = 0.12;  // one point, while following

// How the listener wants the curve: its length and its loudness. The
// speeds and levels a key steps through.
struct SoundSettings {
  double Seconds = kSoundSeconds;  // the whole curve
  int Volume = 100;                // percent of the usual level
};
inline constexpr double kSoundSpeeds[] = {1.5, 2, 3, 4.5, 6, 9, 12};
inline constexpr int kSoundVolumes[] = {25, 50, 75, 100, 125, 150};  // (150: the ticks just short of full scale)
// The next speed or volume up or down from `settings` (held at the ends);
// none where it is at its end already.
std::optional<SoundSettings> Slower(const SoundSettings& settings, bool slower);
std::optional<SoundSettings> Louder(const SoundSettings& settings, bool louder);
// "il grafico in 4,5 secondi", "volume al 75 per cento": what a screen
// reader is told of a change.
std::string SpeedSpoken(const SoundSettings& settings, std::string_view separator);
std::string VolumeSpoken(const SoundSettings& settings);

struct StereoSound {
  std::vector<std::int16_t> Samples;  // left, right, left, right, ...
  int Rate = kSoundRate;
  int Frames() const { return static_cast<int>(Samples.size() / 2); }
};

// The pitch of y between the extremes (their middle for a flat curve).
double PitchOf(rt::Raw y, rt::Raw yMin, rt::Raw yMax);

// The first frame of each of the plot's offered samples in CurveSound
// (and one past the last), `seconds` for all of them, and the samples
// where y's sign is the opposite of the one before it (where a tick
// sounds).
std::vector<int> SampleFrames(int samples, double seconds = kSoundSeconds);
std::vector<int> SignChanges(const PlotRecord& plot);

// The plot's offered samples as sound, in `settings.Seconds` at its
// volume, each where its x lies over [a, b] between the ears (a plot cut
// short too); none when it offers none.
StereoSound CurveSound(const PlotRecord& plot, const SoundSettings& settings = {});
// A point's tone, briefly: all it takes to make it, without the plot (so
// that it can be made away from the window's thread).
struct ToneOfPoint {
  double Pitch = kLowestPitch;  // Hz
  double Place = 0.5;           // between the ears, 0 left to 1 right
  bool Below = false;           // y below zero: the reedier timbre
  double Level = 0;             // of full scale
};
// Sample i's tone, where it lies between the ears; none where the plot
// does not offer it.
std::optional<ToneOfPoint> PointToneOf(const PlotRecord& plot, int i, const SoundSettings& settings = {});
// The tone of the point (x, y) of the plot; none where nothing is plotted.
std::optional<ToneOfPoint> PointToneOf(const PlotRecord& plot, rt::Raw x, rt::Raw y,
                                       const SoundSettings& settings = {});
StereoSound PointTone(const ToneOfPoint& tone);
// The same, made at once (empty where there is none).
StereoSound PointTone(const PlotRecord& plot, int i, const SoundSettings& settings = {});
StereoSound PointTone(const PlotRecord& plot, rt::Raw x, rt::Raw y, const SoundSettings& settings = {});

}  // namespace model
