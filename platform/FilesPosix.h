// What the POSIX twins of the files' code share (FilesPosix.cpp and the
// files beside it): for their sources alone.
#pragma once

#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace platform::posix {

// ---- the program's own descriptors (SignalsPosix.cpp) ----

// Whether `fd` was open when this code was loaded, which is when the
// program started or, in a module, before it opened anything: the standard
// streams and what the program's caller passed it. They are the user's to
// name; any other descriptor is the program's own (a temporary file, the
// display's connection).
bool Inherited(int fd);

// ---- the termination signals (SignalsPosix.cpp) ----

// A name given to a new file for a moment: where a signal handler can
// read it.
struct NameSlot {
  static constexpr int kFree = 0, kFilling = 1, kArmed = 2;
  std::atomic<int> state{kFree};
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};

// The termination signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) while files
// are put in place: the names given to new files for a moment are removed
// before the signal ends the process, and a signal that comes while a
// regular file is written in place waits for the write to end. A handler
// is set, once, on first use, for each of the signals whose action is
// still the default one.
class Termination {
 public:
  // Registers `name` in the open folder `folder`; the slot to give back to
  // Forget(), or -1 when every slot is taken (the name is then not
  // removed by a signal).
  static int Remember(int folder, const std::string& name) {
    Install();
    if (name.size() >= sizeof(NameSlot::name)) return -1;
    for (int i = 0; i < kSlots; ++i) {
      int free = NameSlot::kFree;
      if (!slots_[i].state.compare_exchange_strong(free, NameSlot::kFilling)) continue;
      std::memcpy(slots_[i].name, name.c_str(), name.size() + 1);
      slots_[i].folder = folder;
      slots_[i].state.store(NameSlot::kArmed);
      return i;
    }
    return -1;
  }

  static void Forget(int slot) {
    if (slot >= 0) slots_[slot].state.store(NameSlot::kFree);
  }

  // While one lives, a termination signal waits; the last to end lets it
  // take its course.
  class Hold {
   public:
    Hold() {
      Install();
      ++holds_;
    }
    ~Hold() {
      if (--holds_ == 0)
        if (const int signal = pending_.exchange(0)) End(signal);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

 private:
  static void Install() {
    static std::once_flag handlers;
    std::call_once(handlers, [] {
      for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
            current.sa_handler != SIG_DFL)
          continue;
        struct sigaction removing {};
        removing.sa_handler = &Termination::OnSignal;
        sigfillset(&removing.sa_mask);
        sigaction(signal, &removing, nullptr);
      }
    });
  }

  static void OnSignal(int signal) {
    const int error = errno;
    if (holds_.load() > 0)
      pending_.store(signal);
    else
      End(signal);
    errno = error;
  }

  // Removes the names, then ends the process as the signal would have: its
  // default action taken once the signal, raised again, is delivered.
  static void End(int signal) {
    for (NameSlot& slot : slots_)
      if (slot.state.load() == NameSlot::kArmed) unlinkat(slot.folder, slot.name, 0);
    struct sigaction original {};
    original.sa_handler = SIG_DFL;
    sigaction(signal, &original, nullptr);
    raise(signal);
  }

  static constexpr int kSlots = 16;
  static inline NameSlot slots_[kSlots];
  static inline std::atomic<int> holds_{0};
  static inline std::atomic<int> pending_{0};
};

// ---- writing (WritesPosix.cpp) ----

// Writes all of `contents` to `fd`; false with errno set when it cannot,
// ETIMEDOUT when `stallSeconds` (if not negative) passed without the
// other end taking a byte. A regular file gets its room first (Room).
bool WriteWithin(int fd, std::string_view contents, int stallSeconds);

// ---- attributes (AttributesPosix.cpp) ----

// Whether a new file of this process's can be given the owner and group
// of `old`.
bool MayGiveOwner(const struct stat& old);
// Whether this process sees every extended attribute a file has: the
// trusted ones are listed only to a process that may administer the
// system, and hidden from every other.
bool SeesEveryAttribute();
// Gives the new file `fd` what the old file `oldFd` (whose status is
// `old`) has besides its contents: owner and group, extended attributes
// (ACLs among them), flags and project, mode with its set-ID bits. False
// when any of it cannot be given.
bool CarryAttributes(int fd, int oldFd, const struct stat& old);

}  // namespace platform::posix
