// What playing a sound does alike on every system: one sound at a time,
// handed to the sound thread, which alone calls the system's stream
// (toolkit/sound/, SoundStream in Side.h).
//
// The window's thread only ever takes the mutex below for a few
// instructions; the sound thread never holds it across a call into the
// system. So a sound server that stops answering in the middle of a
// write, a drain or a connection holds the sound thread alone: the window
// goes on, and its next sound waits (or, a tone, is skipped) until the
// system answers again. The thread is detached and its state is never
// destroyed, so that the program's end never waits on it either.
#include "toolkit/Sound.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "runtime/Failure.h"
#include "toolkit/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

// A write is a piece this long: a stop or a new sound is heard after at
// most one piece and what the system buffers ahead of it.
constexpr std::size_t kPieceFrames = 1024;
// A call into the system that has not returned for this long makes the
// output busy: tones are skipped until it returns.
constexpr auto kBusyAfter = milliseconds(300);
// After a failure to open the output, tones are skipped for this long
// before the next one tries again (a server that comes back is used).
constexpr auto kRetryAfter = milliseconds(2000);
// An output stream idle for this long is closed, so that the program does
// not hold the system's output between sounds.
constexpr auto kCloseAfter = milliseconds(3000);

struct Job {
  std::vector<std::int16_t> samples;
  std::function<std::vector<std::int16_t>()> make;  // the samples, where they are still to be made
  int rate = 0;
  SoundUse use = SoundUse::Asked;
  std::uint64_t generation = 0;
};

class SoundThread {
 public:
  void Start(std::vector<std::int16_t> stereo, std::function<std::vector<std::int16_t>()> make, int rate,
             SoundUse use) {
    const std::lock_guard lock(mutex_);
    if (use == SoundUse::Tone) {
      const Clock::time_point now = Clock::now();
      if (inCall_ && now - callSince_ > kBusyAfter) return;     // busy
      if (failedAt_ && now - *failedAt_ < kRetryAfter) return;  // unavailable
    }
    next_ = Job{std::move(stereo), std::move(make), rate, use, ++generation_};
    reportsOn_ = true;
    if (!running_) {
      running_ = true;
      std::thread([this] { Run(); }).detach();
    }
    wake_.notify_all();
  }

  void Stop() {
    const std::lock_guard lock(mutex_);
    ++generation_;
    next_.reset();
    wake_.notify_all();
  }

  bool Playing() {
    const std::lock_guard lock(mutex_);
    if (next_) return next_->use == SoundUse::Asked;
    return playing_ != 0 && playing_ == generation_ && playingUse_ == SoundUse::Asked;
  }

  bool Held() {
    const std::lock_guard lock(mutex_);
    return inCall_ && Clock::now() - callSince_ > kBusyAfter;
  }

  void EndReports() {
    const std::lock_guard lock(mutex_);
    reportsOn_ = false;
  }

  void UseStreams(std::function<std::unique_ptr<SoundStream>(int)> open) {
    const std::lock_guard lock(mutex_);
    open_ = std::move(open);
    ++streams_;
    failedAt_.reset();
  }

 private:
  // Marks a call into the system while it lasts.
  class InCall {
   public:
    explicit InCall(SoundThread& thread) : thread_(thread) {
      const std::lock_guard lock(thread_.mutex_);
      thread_.inCall_ = true;
      thread_.callSince_ = Clock::now();
    }
    ~InCall() {
      const std::lock_guard lock(thread_.mutex_);
      thread_.inCall_ = false;
    }
    InCall(const InCall&) = delete;
    InCall& operator=(const InCall&) = delete;

   private:
    SoundThread& thread_;
  };

  // The stream for `rate`: the one open, or a new one where it plays at
  // another rate or the tests changed the streams.
  void OpenFor(int rate) {
    std::function<std::unique_ptr<SoundStream>(int)> open;
    std::uint64_t streams = 0;
    {
      const std::lock_guard lock(mutex_);
      open = open_;
      streams = streams_;
    }
    if (stream_ && streamRate_ == rate && streamsOf_ == streams) return;
    const InCall call(*this);
    stream_.reset();
    stream_ = open ? open(rate) : OpenSoundStream(rate);
    streamRate_ = rate;
    streamsOf_ = streams;
  }

  bool Current(const Job& job) {
    const std::lock_guard lock(mutex_);
    return job.generation == generation_;
  }

  void Run() {
    for (;;) {
      std::unique_lock lock(mutex_);
      if (!next_) {
        if (stream_) {
          if (!wake_.wait_for(lock, kCloseAfter, [this] { return next_.has_value(); })) {
            std::unique_ptr<SoundStream> idle = std::move(stream_);
            lock.unlock();
            const InCall call(*this);
            idle.reset();
            continue;
          }
        } else {
          wake_.wait(lock, [this] { return next_.has_value(); });
        }
      }
      Job job = std::move(*next_);
      next_.reset();
      playing_ = job.generation;
      playingUse_ = job.use;
      lock.unlock();
      Play(job);
      lock.lock();
      if (playing_ == job.generation) playing_ = 0;
    }
  }

  void Play(Job& job) {
    try {
      if (job.make) job.samples = job.make();
      OpenFor(job.rate);
      {
        const std::lock_guard lock(mutex_);
        failedAt_.reset();
      }
      const std::size_t piece = 2 * kPieceFrames;
      for (std::size_t at = 0; at < job.samples.size() && Current(job); at += piece) {
        const InCall call(*this);
        stream_->Write(job.samples.data() + at, std::min(piece, job.samples.size() - at));
      }
      if (Current(job)) {
        // Heard to its end, unless a stop or the next sound comes first.
        double ahead = 0;
        {
          const InCall call(*this);
          ahead = stream_->Ahead();
        }
        std::unique_lock lock(mutex_);
        const bool interrupted =
            wake_.wait_for(lock, duration<double>(std::max(ahead, 0.0)), [&] { return job.generation != generation_; });
        lock.unlock();
        if (!interrupted) return;
      }
      const InCall call(*this);
      stream_->Flush();
    } catch (const rt::Failure& failure) {
      Failed(job, failure.Message());
    } catch (...) {
      Failed(job, std::string("Cannot play the sound. ") + rt::kUnexpectedFailure);
    }
  }

  // The output failed: it is opened again for the next sound.
  void Failed(const Job& job, const std::string& message) {
    try {
      const InCall call(*this);
      stream_.reset();
    } catch (...) {
    }
    const std::lock_guard lock(mutex_);
    failedAt_ = Clock::now();
    // Said once, to the window, as the failure of the command that asked
    // for it; not where the user has moved on (stopped it, or asked for
    // another sound), nor once the application is ending.
    if (job.use == SoundUse::Asked && job.generation == generation_ && reportsOn_)
      QueueEvent([message] { throw rt::Failure(message); });
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  // ---- under the mutex ----
  std::optional<Job> next_;       // the sound waiting for the thread
  std::uint64_t generation_ = 0;  // counts every start and stop
  std::uint64_t playing_ = 0;     // the generation the thread plays; 0: none
  SoundUse playingUse_ = SoundUse::Asked;
  bool running_ = false;  // the thread was started
  bool inCall_ = false;   // the thread is in a call into the system
  Clock::time_point callSince_;
  std::optional<Clock::time_point> failedAt_;              // the last failure to open the output
  bool reportsOn_ = true;                                  // the application takes reports (until it ends)
  std::function<std::unique_ptr<SoundStream>(int)> open_;  // the tests' streams, if any
  std::uint64_t streams_ = 0;                              // counts the changes of open_
  // ---- the thread's own ----
  std::unique_ptr<SoundStream> stream_;
  int streamRate_ = 0;
  std::uint64_t streamsOf_ = 0;  // the streams_ it was opened under
};

// Made on the first sound and never destroyed: the thread may be in a
// call the system never answers when the program ends.
SoundThread& TheSoundThread() {
  static SoundThread* const thread = new SoundThread();
  return *thread;
}

}  // namespace

void StartSound(std::vector<std::int16_t> stereo, int rate, SoundUse use) {
  TheSoundThread().Start(std::move(stereo), {}, rate, use);
}

void StartSound(std::function<std::vector<std::int16_t>()> make, int rate, SoundUse use) {
  TheSoundThread().Start({}, std::move(make), rate, use);
}

void StopSound() { TheSoundThread().Stop(); }

bool SoundPlaying() { return TheSoundThread().Playing(); }

bool SoundOutputHeld() { return TheSoundThread().Held(); }

void EndSoundReports() { TheSoundThread().EndReports(); }

void probe::UseSoundStreams(std::function<std::unique_ptr<SoundStream>(int rate)> open) {
  TheSoundThread().UseStreams(std::move(open));
}

}  // namespace toolkit
