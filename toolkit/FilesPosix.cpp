#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/Failure.h"
#include "toolkit/Files.h"

namespace toolkit {
namespace {

constexpr std::string_view kCannotCreate = "Cannot create file \"";
constexpr std::string_view kCannotWrite = "Cannot write file \"";
constexpr std::string_view kNoReader = "No one is reading it";
const std::string kStalled = std::string("No one has read from it for ") + std::to_string(kStallSeconds) + " seconds";

// The failure for `path`: `what` ("Cannot create file \""), the path, and
// `reason`.
[[noreturn]] void FailWith(std::string_view what, const std::string& path, std::string_view reason) {
  std::string message(what);
  message += path;
  message += "\". ";
  message += reason;
  throw rt::Failure(std::move(message), what.size(), path.size());
}

// The same with the reason for `error`.
[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  FailWith(what, path, ErrorReason(error));
}

// A write that failed with `error`: ETIMEDOUT is a reader that stopped
// reading (see WriteWithin).
[[noreturn]] void FailWriting(const std::string& path, int error) {
  if (error == ETIMEDOUT) FailWith(kCannotWrite, path, kStalled);
  Fail(kCannotWrite, path, error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

// A name in /proc (/dev/stdout and /dev/fd/N lead there) stands for a file
// the process has open, or for something of the kernel's: its links are
// not followed by reading them, and it is never replaced.
bool InsideProc(const std::string& path) {
  const std::string folder = RealPath(FolderOf(path));
  return folder == "/proc" || folder.starts_with("/proc/");
}

// `path` with the symbolic links of its last part followed to the name
// they end at, which may not exist (a dangling link).
std::string FinalName(const std::string& path) {
  std::string name = path;
  for (int links = 0; links < 40; ++links) {
    if (InsideProc(name)) return name;
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    char link[PATH_MAX];
    const ssize_t length = readlink(name.c_str(), link, sizeof link);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link) return name;
    const std::string to(link, static_cast<std::size_t>(length));
    if (to.starts_with('/')) {
      name = to;
    } else {
      name = FolderOf(name);
      name += '/';
      name += to;
    }
  }
  return path;  // a loop of links: opening it says so
}

// A temporary name for TemporaryNames: where a signal handler can read it.
struct NameSlot {
  static constexpr int kFree = 0, kFilling = 1, kArmed = 2;
  std::atomic<int> state{kFree};
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};

// Names that a termination signal removes before it ends the process: the
// temporary names of files being put in place. A handler is set for the
// signals whose action is still the default one, once, on first use.
class TemporaryNames {
 public:
  // Registers `name` in the open folder `folder`; the slot to give back to
  // Forget(), or -1 when every slot is taken (the name is then not
  // removed by a signal).
  static int Remember(int folder, const std::string& name) {
    static std::once_flag handlers;
    std::call_once(handlers, [] {
      for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
            current.sa_handler != SIG_DFL)
          continue;
        struct sigaction removing {};
        removing.sa_handler = &TemporaryNames::OnSignal;
        sigfillset(&removing.sa_mask);
        removing.sa_flags = SA_RESETHAND;
        sigaction(signal, &removing, nullptr);
      }
    });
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

 private:
  // Removes the names, then ends the process as the signal would have
  // (the handler was reset: raised again, the signal takes its default
  // action once this returns).
  static void OnSignal(int signal) {
    const int error = errno;
    for (NameSlot& slot : slots_)
      if (slot.state.load() == NameSlot::kArmed) unlinkat(slot.folder, slot.name, 0);
    raise(signal);
    errno = error;
  }

  static constexpr int kSlots = 16;
  static inline NameSlot slots_[kSlots];
};

// Writes all of `contents` to `fd`; false with errno set when it cannot,
// ETIMEDOUT when `stallSeconds` (if not negative) passed without the
// other end taking a byte.
bool WriteWithin(int fd, std::string_view contents, int stallSeconds) {
  sigset_t pipe, previous;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &previous);
  struct stat status {};
  // A regular file takes what it is given; other files are given at most
  // what a pipe takes at once after saying it has room.
  const bool watched = stallSeconds >= 0 && fstat(fd, &status) == 0 && !S_ISREG(status.st_mode);
  bool written = true;
  while (!contents.empty()) {
    if (watched) {
      pollfd room{fd, POLLOUT, 0};
      const int ready = poll(&room, 1, stallSeconds * 1000);
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) errno = ETIMEDOUT;
      if (ready <= 0) {
        written = false;
        break;
      }
    }
    const std::size_t size = watched ? std::min<std::size_t>(contents.size(), PIPE_BUF) : contents.size();
    const ssize_t done = write(fd, contents.data(), size);
    if (done < 0 && (errno == EINTR || (watched && errno == EAGAIN))) continue;
    if (done <= 0) {
      if (done == 0) errno = EIO;
      written = false;
      break;
    }
    contents.remove_prefix(static_cast<std::size_t>(done));
  }
  const int error = errno;
  if (!written && error == EPIPE && !sigismember(&previous, SIGPIPE)) {
    // Takes the SIGPIPE this thread caused before unblocking it.
    const timespec now{};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

int StallSeconds(Patience patience) { return patience == Patience::Window ? kStallSeconds : -1; }

// Where a file cannot be made or renamed in a folder, the target may still
// be writable in place.
bool RefusedByFolder(int error) { return error == EACCES || error == EPERM || error == EROFS || error == EBUSY; }

// A fresh name for a temporary beside `name`: ".<name>.<six letters>", the
// letters random where the system gives randomness, else from the clock.
std::string TemporaryName(const std::string& name) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    bits = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(getpid());
  }
  std::string temporary(1, '.');
  temporary.append(name, 0, 200);
  temporary += '.';
  for (int i = 0; i < 6; ++i, bits /= kLetters.size()) temporary += kLetters[bits % kLetters.size()];
  return temporary;
}

bool InGroup(gid_t group) {
  if (group == getegid()) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// Whether a new file of this process's can be given the owner and group
// of `old`.
bool MayGiveOwner(const struct stat& old) {
  if (geteuid() == 0) return true;
  return old.st_uid == geteuid() && InGroup(old.st_gid);
}

// The names of the extended attributes of `path` or, when `path` is
// null, of the open file `fd`; none where the file system keeps none.
std::optional<std::vector<std::string>> AttributeNames(const char* path, int fd) {
  for (;;) {
    const ssize_t size = path ? llistxattr(path, nullptr, 0) : flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = path ? llistxattr(path, list.data(), list.size()) : flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grown meanwhile
    if (got < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
}

// Gives the new file `fd` what `old` (the file at `target`) has besides
// its contents: owner and group, extended attributes (ACLs among them),
// mode with its set-ID bits. False when any of it cannot be given.
bool CarryAttributes(int fd, const std::string& target, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  const auto names = AttributeNames(target.c_str(), -1);
  const auto inherited = AttributeNames(nullptr, fd);
  if (!names || !inherited) return false;
  // Those the folder gave the new file (a default ACL) and the old lacks.
  for (const std::string& name : *inherited)
    if (std::find(names->begin(), names->end(), name) == names->end() && fremovexattr(fd, name.c_str()) != 0)
      return false;
  for (const std::string& name : *names) {
    const ssize_t size = lgetxattr(target.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = lgetxattr(target.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 || fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) return false;
  }
  // Last, since a change of owner clears the set-ID bits; the system may
  // still drop a set-group-ID bit, which the check below sees.
  if (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &now) != 0) return false;
  return (now.st_mode & 07777) == (old.st_mode & 07777) && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

}  // namespace

std::string ErrorReason(int error) {
  const char* reason = strerrordesc_np(error);
  return reason ? reason : "Unknown error";
}

bool WriteAll(int fd, std::string_view contents) { return WriteWithin(fd, contents, -1); }

std::optional<int> OpenFileNamed(const std::string& path) {
  const std::string final = FinalName(path);
  const std::string folder = RealPath(FolderOf(final));
  std::string process = "/proc/";
  process += std::to_string(getpid());
  if (folder != process + "/fd" && !(folder.starts_with(process + "/task/") && folder.ends_with("/fd")))
    return std::nullopt;
  const std::string name = NameOf(final);
  int fd = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
  if (name.empty() || error != std::errc() || end != name.data() + name.size() || fd < 0) return std::nullopt;
  return fd;
}

void OutputFile::Prepare() {
  if (const std::optional<int> fd = OpenFileNamed(path_)) {
    way_ = Way::Stream;
    stream_ = *fd;
    return;
  }
  const std::string target = FinalName(path_);
  if (InsideProc(target)) return;
  struct stat old {};
  if (lstat(target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return;
    // As '>' would: a file the user may not write is not written.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(kCannotCreate, path_, errno);
    // Another name would keep the old contents; another owner would lose
    // the file.
    if (old.st_nlink != 1 || !MayGiveOwner(old)) return;
    exists_ = true;
  } else if (errno != ENOENT) {
    return;  // opening it says what is wrong
  }

  folder_ = open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return;  // opening the file in place says why
  name_ = NameOf(target);
  file_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (file_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a name, removed if a signal comes first.
    for (int attempt = 0; file_ < 0 && attempt < 100; ++attempt) {
      TemporaryNames::Forget(std::exchange(slot_, -1));
      temporary_ = TemporaryName(name_);
      slot_ = TemporaryNames::Remember(folder_, temporary_);
      file_ = openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (file_ < 0 && errno != EEXIST) break;
    }
    if (file_ < 0) temporary_.clear();
  }
  if (file_ < 0) {
    const int error = errno;
    Discard();
    if (RefusedByFolder(error)) return;  // written in place by Commit
    Fail(kCannotCreate, path_, error);
  }
  if (!WriteAll(file_, contents_)) Fail(kCannotWrite, path_, errno);
  if (exists_ && !CarryAttributes(file_, target, old)) {
    Discard();
    return;  // written in place by Commit
  }
  if (fsync(file_) != 0) Fail(kCannotWrite, path_, errno);
  way_ = Way::Replace;
}

void OutputFile::Discard() noexcept {
  if (file_ >= 0) close(file_);
  if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
  TemporaryNames::Forget(slot_);
  if (folder_ >= 0) close(folder_);
  file_ = folder_ = slot_ = -1;
  temporary_.clear();
}

void OutputFile::Commit() {
  switch (way_) {
    case Way::Stream: return WriteToStream();
    case Way::InPlace: return WriteInPlace();
    case Way::Replace: return Rename();
  }
}

void OutputFile::WriteToStream() {
  if (fcntl(stream_, F_GETFL) < 0) Fail(kCannotCreate, path_, errno);
  if (!WriteWithin(stream_, contents_, StallSeconds(patience_))) FailWriting(path_, errno);
}

// Opens `path_` as a shell's '>' does (an existing file is truncated, not
// created anew, which a sticky folder may forbid; a missing one created)
// and writes it. A window does not wait for a FIFO's reader.
void OutputFile::WriteInPlace() {
  const int waiting = patience_ == Patience::Window ? O_NONBLOCK : 0;
  int fd = open(path_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | waiting);
  if (fd < 0 && errno == ENOENT)
    fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | waiting, 0666);
  if (fd < 0) {
    const int error = errno;
    struct stat status {};
    if (error == ENXIO && waiting && stat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
      FailWith(kCannotCreate, path_, kNoReader);
    Fail(kCannotCreate, path_, error);
  }
  if (!WriteWithin(fd, contents_, StallSeconds(patience_))) {
    const int error = errno;
    close(fd);
    FailWriting(path_, error);
  }
  if (close(fd) != 0 && errno != EINTR) Fail(kCannotWrite, path_, errno);
}

// The new file takes the target's name: linked under it when there was no
// file, else linked under a temporary name that is renamed over the old.
void OutputFile::Rename() {
  const auto link = [this](const std::string& name) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file_);
    if (linkat(AT_FDCWD, self, folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    return errno == ENOENT && linkat(file_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0;  // without /proc
  };
  int error = 0;
  if (temporary_.empty()) {
    if (!exists_ && link(name_)) return Discard();
    // Made meanwhile, or a file to replace: a name to rename from.
    for (int attempt = 0; attempt < 100; ++attempt) {
      temporary_ = TemporaryName(name_);
      slot_ = TemporaryNames::Remember(folder_, temporary_);
      if (link(temporary_)) break;
      error = errno;
      TemporaryNames::Forget(std::exchange(slot_, -1));
      temporary_.clear();
      if (error != EEXIST) break;
    }
  }
  if (!temporary_.empty() && renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0) {
    temporary_.clear();
    return Discard();
  }
  if (!temporary_.empty()) error = errno;
  Discard();
  if (!RefusedByFolder(error)) Fail(kCannotCreate, path_, error);
  WriteInPlace();  // as '>' would, where the folder lets the file be written but not replaced
}

bool SameFile(const std::string& first, const std::string& second) {
  struct stat a {
  }, b{};
  const bool firstExists = stat(first.c_str(), &a) == 0, secondExists = stat(second.c_str(), &b) == 0;
  if (firstExists || secondExists) return firstExists && secondExists && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  // Neither exists yet: the names that links to nothing lead to.
  const std::string firstName = FinalName(first), secondName = FinalName(second);
  const std::string firstFolder = RealPath(FolderOf(firstName)), secondFolder = RealPath(FolderOf(secondName));
  return !firstFolder.empty() && firstFolder == secondFolder && NameOf(firstName) == NameOf(secondName);
}

}  // namespace toolkit
