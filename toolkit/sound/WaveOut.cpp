// The sound output on Windows: the system's wave output (winmm, loaded on
// the first sound), fed a few short buffers ahead of what is heard. Its
// calls are made by the toolkit's sound thread alone (toolkit/Sound.cpp).
#include <windows.h>
// These build on windows.h.
#include <mmsystem.h>

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {
namespace {

[[noreturn]] void CannotPlay(const std::string& why) { throw rt::Failure("Cannot play the sound. " + why); }

// The wave output's calls, from the system's own winmm.dll: a program that
// imports it loads it, and what it loads, at every start.
struct Library {
  decltype(::waveOutOpen)* open = nullptr;
  decltype(::waveOutPrepareHeader)* prepare = nullptr;
  decltype(::waveOutWrite)* write = nullptr;
  decltype(::waveOutUnprepareHeader)* unprepare = nullptr;
  decltype(::waveOutReset)* reset = nullptr;
  decltype(::waveOutClose)* close = nullptr;
};

const Library& WaveOut() {
  static const Library library = [] {
    Library calls;
    if (HMODULE module = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      // (through a function type of no arguments, which any function
      // pointer converts to and from)
      const auto find = [module](auto*& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
      };
      find(calls.open, "waveOutOpen");
      find(calls.prepare, "waveOutPrepareHeader");
      find(calls.write, "waveOutWrite");
      find(calls.unprepare, "waveOutUnprepareHeader");
      find(calls.reset, "waveOutReset");
      find(calls.close, "waveOutClose");
    }
    return calls;
  }();
  if (!library.open || !library.prepare || !library.write || !library.unprepare || !library.reset || !library.close)
    CannotPlay("The system's wave output (winmm.dll) is missing");
  return library;
}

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
    WaveOut().reset(device_);  // (every buffer is marked done)
    for (Piece& piece : pieces_)
      if (piece.prepared) WaveOut().unprepare(device_, &piece.header, sizeof piece.header);
    WaveOut().close(device_);
  }
  WaveStream(const WaveStream&) = delete;
  WaveStream& operator=(const WaveStream&) = delete;

  void Write(const std::int16_t* samples, std::size_t count) override {
    Piece& piece = pieces_[next_];
    while (piece.prepared && !Done(piece)) Sleep(5);  // played out: a piece's time at most
    if (piece.prepared) WaveOut().unprepare(device_, &piece.header, sizeof piece.header);
    piece.prepared = false;
    piece.samples.assign(samples, samples + count);
    piece.header = WAVEHDR{};
    piece.header.lpData = reinterpret_cast<LPSTR>(piece.samples.data());
    piece.header.dwBufferLength = static_cast<DWORD>(count * sizeof(std::int16_t));
    MMRESULT result = WaveOut().prepare(device_, &piece.header, sizeof piece.header);
    if (result == MMSYSERR_NOERROR) {
      piece.prepared = true;
      result = WaveOut().write(device_, &piece.header, sizeof piece.header);
    }
    if (result != MMSYSERR_NOERROR) CannotPlay(Reason(result));
    next_ = (next_ + 1) % pieces_.size();
  }

  void Flush() override { WaveOut().reset(device_); }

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

// A sound thread held in the wave output by a sound server that stopped
// answering is not waited for: the process ends without the libraries'
// own ends, which would wait on the same server (and under wine fail).
void EndHeldSoundOutput() {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), 0);
}

std::unique_ptr<SoundStream> OpenSoundStream(int rate) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HWAVEOUT device = nullptr;
  const MMRESULT opened = WaveOut().open(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
  if (opened != MMSYSERR_NOERROR) CannotPlay(Reason(opened));
  return std::make_unique<WaveStream>(device, rate);
}

}  // namespace toolkit
