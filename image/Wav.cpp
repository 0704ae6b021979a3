#include "image/Wav.h"

namespace image {

std::string WavFile(std::span<const std::int16_t> stereo, int frameRate) {
  std::string wav;
  const auto word = [&](std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) wav.push_back(static_cast<char>(v >> (8 * k) & 0xFF));
  };
  const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
  const auto rate = static_cast<std::uint32_t>(frameRate);
  wav += "RIFF";
  word(36 + dataBytes, 4);
  wav += "WAVEfmt ";
  word(16, 4);        // the format chunk's size
  word(1, 2);         // PCM
  word(2, 2);         // channels
  word(rate, 4);      // frames a second
  word(rate * 4, 4);  // bytes a second
  word(4, 2);         // bytes a frame
  word(16, 2);        // bits a sample
  wav += "data";
  word(dataBytes, 4);
  for (const std::int16_t s : stereo) word(static_cast<std::uint16_t>(s), 2);
  return wav;
}

}  // namespace image
