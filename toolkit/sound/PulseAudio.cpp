// The sound output on Linux: the desktop's sound server (PulseAudio, or
// PipeWire's server for its clients) through its simple client library,
// loaded on the first sound. Its calls block until the server answers:
// the toolkit's sound thread alone makes them (toolkit/Sound.cpp).
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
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
using Latency = std::uint64_t(pa_simple*, int*);  // pa_usec_t

struct Library {
  New* open = nullptr;
  Write* write = nullptr;
  Flush* flush = nullptr;
  Free* free = nullptr;
  Latency* latency = nullptr;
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
    find(l.flush, "pa_simple_flush");
    find(l.free, "pa_simple_free");
    find(l.latency, "pa_simple_get_latency");
    return l;
  }();
  if (!library.open || !library.write || !library.flush || !library.free || !library.latency)
    CannotPlay("The sound server's client library (libpulse-simple.so.0) is not installed");
  return library;
}

// The reason for libpulse's error `code`, in English whatever the locale
// (libpulse's own texts are translated): the texts of its error table.
std::string Reason(int code) {
  static constexpr const char* kReasons[] = {
      "OK",
      "Access denied",
      "Unknown command",
      "Invalid argument",
      "Entity exists",
      "No such entity",
      "Connection refused",
      "Protocol error",
      "Timeout",
      "No authentication key",
      "Internal error",
      "Connection terminated",
      "Entity killed",
      "Invalid server",
      "Module initialization failed",
      "Bad state",
      "No data",
      "Incompatible protocol version",
      "Too large",
      "Not supported",
      "Unknown error code",
      "No such extension",
      "Obsolete functionality",
      "Missing implementation",
      "Client forked",
      "Input/Output error",
      "Device or resource busy",
  };
  if (code > 0 && code < static_cast<int>(std::size(kReasons))) return kReasons[code];
  return "The sound server cannot be reached";
}

class ServerStream final : public SoundStream {
 public:
  ServerStream(const Library& client, pa_simple* stream) : client_(client), stream_(stream) {}
  ~ServerStream() override { client_.free(stream_); }
  ServerStream(const ServerStream&) = delete;
  ServerStream& operator=(const ServerStream&) = delete;

  void Write(const std::int16_t* samples, std::size_t count) override {
    int error = 0;
    if (client_.write(stream_, samples, count * sizeof(std::int16_t), &error) < 0) CannotPlay(Reason(error));
  }
  void Flush() override {
    int error = 0;
    client_.flush(stream_, &error);
  }
  double Ahead() override {
    int error = 0;
    const std::uint64_t microseconds = client_.latency(stream_, &error);
    return microseconds == ~std::uint64_t{0} ? 0.0 : static_cast<double>(microseconds) / 1e6;
  }

 private:
  const Library& client_;
  pa_simple* stream_;
};

}  // namespace

std::unique_ptr<SoundStream> OpenSoundStream(int rate) {
  const Library& client = Client();
  const SampleSpec spec{kS16Le, static_cast<std::uint32_t>(rate), 2};
  // A tenth of a second ahead of what is heard: a stop is that quick.
  const auto ahead = static_cast<std::uint32_t>(rate / 10 * 4);
  const BufferAttributes buffer{~0u, ahead, ~0u, ~0u, ~0u};
  int error = 0;
  pa_simple* stream = client.open(nullptr, "grafici", kPlayback, nullptr, "grafico", &spec, nullptr, &buffer, &error);
  if (!stream) CannotPlay(Reason(error));
  return std::make_unique<ServerStream>(client, stream);
}

// A thread held in a call of the client library ends with the process.
void EndHeldSoundOutput() {}

}  // namespace toolkit
