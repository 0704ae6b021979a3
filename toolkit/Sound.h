// The system's sound output: a sound played from its start while the
// program goes on. The library behind it is loaded on its first use,
// never at start (the desktop's sound server's client on Linux, the wave
// output on Windows).
#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

// Plays `stereo` (16-bit samples, left and right by turns, `rate` frames
// a second) from its start, once any sound playing is stopped; returns at
// once. Where there is no output to play on it throws rt::Failure ("Cannot
// play the sound. ..."), and nothing plays.
void StartSound(std::vector<std::int16_t> stereo, int rate);
// Stops the sound playing, if any.
void StopSound();
// A sound is playing, not yet at its end.
bool SoundPlaying();

}  // namespace toolkit
