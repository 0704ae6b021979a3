// What playing a sound does alike on every side: one at a time, through
// the side's output (toolkit/<side>/Sound.cpp).
#include "toolkit/Sound.h"

#include <utility>

#include "toolkit/Side.h"

namespace toolkit {

void StartSound(std::vector<std::int16_t> stereo, int rate) {
  SoundOutput& output = TheSoundOutput();
  output.Stop();
  output.Play(std::move(stereo), rate);
}

void StopSound() { TheSoundOutput().Stop(); }

bool SoundPlaying() { return TheSoundOutput().Playing(); }

}  // namespace toolkit
