// The sound output on Windows: the system's wave output (winmm, loaded on
// the first sound), fed a few short buffers ahead of what is heard. Its
// calls are made by the toolkit's sound thread alone (toolkit/Sound.cpp).
#include <array>
#include <string>
#include <vector>

#include "runtime/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/win32/LateLibraries.h"

namespace toolkit {
namespace {

[[noreturn]] void CannotPlay(const std::string& why) { throw rt::Failure("Cannot play the sound. " + why); }

// The reason for the wave output's error `code`, in English whatever the
// system's language (its own texts are the user's language's).
std::string Reason(MMRESULT code) {
  switch (code) {
    case MMSYSERR_BADDEVICEID:
    case MMSYSERR_NODRIVER: return "No sound output device";
    case MMSYSERR_NOTENABLED: return "The sound output is not enabled";
    case MMSYSERR_ALLOCATED: return "The sound output is in use by another program";
    case MMSYSERR_NOMEM: return "Not enough memory";
    case WAVERR_BADFORMAT: return "The sound output does not play this format";
    default: return "The sound output failed (error " + std::to_string(code) + ")";
  }
}

class WaveStream final : public SoundStream {
 public:
  WaveStream(HWAVEOUT device, int rate) : device_(device), rate_(rate) {}
  ~WaveStream() override {
    late::waveOutReset(device_);  // (every buffer is marked done)
    for (Piece& piece : pieces_)
      if (piece.prepared) late::waveOutUnprepareHeader(device_, &piece.header, sizeof piece.header);
    late::waveOutClose(device_);
  }
  WaveStream(const WaveStream&) = delete;
  WaveStream& operator=(const WaveStream&) = delete;

  void Write(const std::int16_t* samples, std::size_t count) override {
    Piece& piece = pieces_[next_];
    while (piece.prepared && !Done(piece)) Sleep(5);  // played out: a piece's time at most
    if (piece.prepared) late::waveOutUnprepareHeader(device_, &piece.header, sizeof piece.header);
    piece.prepared = false;
    piece.samples.assign(samples, samples + count);
    piece.header = WAVEHDR{};
    piece.header.lpData = reinterpret_cast<LPSTR>(piece.samples.data());
    piece.header.dwBufferLength = static_cast<DWORD>(count * sizeof(std::int16_t));
    MMRESULT result = late::waveOutPrepareHeader(device_, &piece.header, sizeof piece.header);
    if (result == MMSYSERR_NOERROR) {
      piece.prepared = true;
      result = late::waveOutWrite(device_, &piece.header, sizeof piece.header);
    }
    if (result != MMSYSERR_NOERROR) CannotPlay(Reason(result));
    next_ = (next_ + 1) % pieces_.size();
  }

  void Flush() override { late::waveOutReset(device_); }

  double Ahead() override {
    std::size_t frames = 0;
    for (const Piece& piece : pieces_)
      if (piece.prepared && !Done(piece)) frames += piece.samples.size() / 2;
    return static_cast<double>(frames) / rate_;
  }

 private:
  struct Piece {
    std::vector<std::int16_t> samples;  // what the device reads while it plays
    WAVEHDR header{};
    bool prepared = false;
  };
  // (the device marks a buffer done from a thread of its own)
  static bool Done(const Piece& piece) {
    return (reinterpret_cast<const volatile DWORD&>(piece.header.dwFlags) & WHDR_DONE) != 0;
  }

  HWAVEOUT device_;
  int rate_;
  std::array<Piece, 8> pieces_{};
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<SoundStream> OpenSoundStream(int rate) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HWAVEOUT device = nullptr;
  const MMRESULT opened = late::waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
  if (opened != MMSYSERR_NOERROR) CannotPlay(Reason(opened));
  return std::make_unique<WaveStream>(device, rate);
}

}  // namespace toolkit
