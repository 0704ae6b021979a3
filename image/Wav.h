// A sound as a WAV file: RIFF, PCM, 16 bits, two channels.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace image {

// The file of `stereo` (left and right by turns) at `frameRate` frames a
// second.
std::string WavFile(std::span<const std::int16_t> stereo, int frameRate);

}  // namespace image
