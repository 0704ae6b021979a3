// The system's sound output: a sound played from its start while the
// program goes on. The library behind it is loaded on its first use,
// never at start (the desktop's sound server's client on Linux, the wave
// output on Windows).
//
// Nothing here waits on the system: the sound is handed to a thread of
// the toolkit's own, which alone opens, writes and ends the output
// stream, so that a sound server that is slow, stopped or gone holds no
// key and no repaint of the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

class SoundStream;  // Side.h

// What a sound is for.
enum class SoundUse {
  // A sound the user asked for (the whole curve): a failure to play it is
  // reported as a command's failure is, once, when the sound thread meets
  // it (at most the system's connection timeout later).
  Asked,
  // A point's tone while following the curve, an extra: skipped while the
  // output is busy with a call the system has not answered, or was found
  // unavailable a moment ago; a failure is said nowhere.
  Tone,
};

// Plays `stereo` (16-bit samples, left and right by turns, `rate` frames
// a second) from its start, in place of any sound playing or waiting;
// returns at once.
void StartSound(std::vector<std::int16_t> stereo, int rate, SoundUse use);
// The same, the samples made by `make` on the sound thread (a tone skipped
// is not made at all).
void StartSound(std::function<std::vector<std::int16_t>()> make, int rate, SoundUse use);
// Stops the sound playing or waiting, if any; returns at once (what the
// system holds of it is dropped by the sound thread as soon as it can).
void StopSound();
// A sound the user asked for is playing or about to, not yet at its end or
// stopped (a tone is not asked for).
bool SoundPlaying();

// The sound thread is in a call that the system has not answered for a
// while (a sound server that stopped answering).
bool SoundOutputHeld();

// The application is ending: no failure of a sound is reported to it any
// more (TApplication calls it as its forms are destroyed).
void EndSoundReports();

namespace probe {
// The tests' hook: the sound thread opens its streams with `open` instead
// of the system's output (an empty one: the system's again).
void UseSoundStreams(std::function<std::unique_ptr<SoundStream>(int rate)> open);
}  // namespace probe

}  // namespace toolkit
