// The curve as sound: the samples played from a to b in about three
// seconds, the pitch following y on a musical scale of two and a half
// octaves from the minimum to the maximum, the sound moving from the left
// ear to the right as x goes from a to b, a short tick where y changes
// sign and a brighter timbre where y is below zero. Made as 16-bit stereo
// PCM, for the sound output or a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/PlotRecord.h"

namespace model {

inline constexpr int kSoundRate = 44100;           // frames a second
inline constexpr double kSoundSeconds = 3.0;       // the whole curve
inline constexpr double kLowestPitch = 220.0;      // Hz, for the minimum
inline constexpr double kOctaves = 2.5;            // up to the maximum
inline constexpr double kPointToneSeconds = 0.12;  // one point, while following

struct StereoSound {
  std::vector<std::int16_t> Samples;  // left, right, left, right, ...
  int Rate = kSoundRate;
  int Frames() const { return static_cast<int>(Samples.size() / 2); }
};

// The pitch of y between the extremes (their middle for a flat curve).
double PitchOf(long double y, long double yMin, long double yMax);

// The first frame of each of the plot's offered samples in CurveSound
// (and one past the last), and the samples where y's sign is the
// opposite of the one before it (where a tick sounds).
std::vector<int> SampleFrames(int samples);
std::vector<int> SignChanges(const PlotRecord& plot);

// The plot's offered samples as sound; none when it offers none.
StereoSound CurveSound(const PlotRecord& plot);
// Sample i's tone alone, briefly, where it lies between the ears.
StereoSound PointTone(const PlotRecord& plot, int i);

// A WAV file of the sound: RIFF, PCM, 16 bits, two channels.
std::string WavFile(const StereoSound& sound);

}  // namespace model
