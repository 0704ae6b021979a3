// The sound output on Windows: the system's wave output (winmm, loaded on
// the first sound), which plays a buffer while the program goes on.
#include "toolkit/Sound.h"

#include <string>

#include "runtime/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/win32/LateLibraries.h"

namespace toolkit {
namespace {

class WaveOutput final : public SoundOutput {
 public:
  ~WaveOutput() override { Stop(); }

  void Play(std::vector<std::int16_t> stereo, int rate) override {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HWAVEOUT device = nullptr;
    const MMRESULT opened = late::waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) {
      wchar_t text[MAXERRORLENGTH]{};
      late::waveOutGetErrorTextW(opened, text, MAXERRORLENGTH);
      throw rt::Failure("Cannot play the sound. " + (text[0] ? Utf8(text) : std::string("No sound output")));
    }
    samples_ = std::move(stereo);
    header_ = WAVEHDR{};
    header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(std::int16_t));
    if (late::waveOutPrepareHeader(device, &header_, sizeof header_) != MMSYSERR_NOERROR ||
        late::waveOutWrite(device, &header_, sizeof header_) != MMSYSERR_NOERROR) {
      late::waveOutUnprepareHeader(device, &header_, sizeof header_);
      late::waveOutClose(device);
      throw rt::Failure("Cannot play the sound. The sound output refused it");
    }
    device_ = device;
  }

  void Stop() override {
    if (!device_) return;
    late::waveOutReset(device_);  // (the buffer is marked done)
    late::waveOutUnprepareHeader(device_, &header_, sizeof header_);
    late::waveOutClose(device_);
    device_ = nullptr;
  }

  bool Playing() const override { return device_ && !(header_.dwFlags & WHDR_DONE); }

 private:
  HWAVEOUT device_ = nullptr;
  WAVEHDR header_{};
  std::vector<std::int16_t> samples_;  // what the device reads while it plays
};

}  // namespace

SoundOutput& TheSoundOutput() {
  static WaveOutput output;
  return output;
}

}  // namespace toolkit
