// The sound output on Linux: the desktop's sound server (PulseAudio, or
// PipeWire's server for its clients) through its simple client library,
// loaded on the first sound. The samples are written from a thread of
// their own, in short pieces, so that a stop is heard at once.
#include "toolkit/Sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <type_traits>

#include "runtime/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {
namespace {

// The client library's C interface, as its headers declare it.
struct pa_simple;
struct SampleSpec {
  int format;  // pa_sample_format_t
  std::uint32_t rate;
  std::uint8_t channels;
};
struct BufferAttributes {
  std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int kS16Le = 3;     // PA_SAMPLE_S16LE
constexpr int kPlayback = 1;  // PA_STREAM_PLAYBACK
using New = pa_simple*(const char*, const char*, int, const char*, const char*, const SampleSpec*, const void*,
                       const BufferAttributes*, int*);
using Write = int(pa_simple*, const void*, std::size_t, int*);
using Flush = int(pa_simple*, int*);
using Free = void(pa_simple*);
using Describe = const char*(int);

struct Library {
  New* open = nullptr;
  Write* write = nullptr;
  Flush* drain = nullptr;
  Flush* flush = nullptr;
  Free* free = nullptr;
  Describe* strerror = nullptr;
};

[[noreturn]] void CannotPlay(const std::string& why) { throw rt::Failure("Cannot play the sound. " + why); }

const Library& Client() {
  static const Library library = [] {
    Library l;
    void* handle = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return l;
    const auto find = [&](auto*& to, const char* name) {
      to = reinterpret_cast<std::remove_reference_t<decltype(to)>>(dlsym(handle, name));
    };
    find(l.open, "pa_simple_new");
    find(l.write, "pa_simple_write");
    find(l.drain, "pa_simple_drain");
    find(l.flush, "pa_simple_flush");
    find(l.free, "pa_simple_free");
    find(l.strerror, "pa_strerror");  // (libpulse's, which the simple library loads)
    return l;
  }();
  if (!library.open || !library.write || !library.drain || !library.flush || !library.free)
    CannotPlay("The sound server's client library (libpulse-simple.so.0) is not installed");
  return library;
}

class ServerOutput final : public SoundOutput {
 public:
  ~ServerOutput() override { Stop(); }

  void Play(std::vector<std::int16_t> stereo, int rate) override {
    const Library& client = Client();
    const SampleSpec spec{kS16Le, static_cast<std::uint32_t>(rate), 2};
    // A tenth of a second ahead of what is heard: a stop is that quick.
    const auto ahead = static_cast<std::uint32_t>(rate / 10 * 4);
    const BufferAttributes buffer{~0u, ahead, ~0u, ~0u, ~0u};
    int error = 0;
    pa_simple* stream = client.open(nullptr, "grafici", kPlayback, nullptr, "grafico", &spec, nullptr, &buffer, &error);
    if (!stream)
      CannotPlay(client.strerror ? std::string(client.strerror(error)) : "The sound server cannot be reached");
    playing_ = true;
    stop_ = false;
    worker_ = std::thread([this, &client, stream, samples = std::move(stereo)] {
      constexpr std::size_t kPiece = std::size_t{2} * 1024;  // samples: 1024 frames
      int failed = 0;
      for (std::size_t at = 0; at < samples.size() && !stop_; at += kPiece) {
        const std::size_t count = std::min(kPiece, samples.size() - at);
        if (client.write(stream, samples.data() + at, count * sizeof(std::int16_t), &failed) < 0) break;
      }
      if (stop_)
        client.flush(stream, &failed);
      else
        client.drain(stream, &failed);
      client.free(stream);
      playing_ = false;
    });
  }

  void Stop() override {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    playing_ = false;
  }

  bool Playing() const override { return playing_; }

 private:
  std::thread worker_;
  std::atomic<bool> stop_{false}, playing_{false};
};

}  // namespace

SoundOutput& TheSoundOutput() {
  static ServerOutput output;
  return output;
}

}  // namespace toolkit
