// Outputs on POSIX systems (Linux): the name is opened once, as a shell's
// '>' opens it, and what was opened is written, in place or by a swap
// with a new file made in full beside it.
#include "platform/FilesPosix.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "runtime/Failure.h"

namespace platform {
namespace {

using posix::CarryAttributes;
using posix::Inherited;
using posix::MayGiveOwner;
using posix::SeesEveryAttribute;
using posix::Termination;
using posix::WriteWithin;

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

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A name in /proc (/dev/stdout and /dev/fd/N lead there) stands for a file
// the process has open, or for something of the kernel's: its links are
// not followed by reading them.
bool InsideProc(const std::string& path) {
  const std::string folder = RealPath(FolderOf(path));
  return folder == "/proc" || folder.starts_with("/proc/");
}

// `path` with the symbolic links of its last part read to the name they
// end at, which may not exist (a dangling link). Only to tell what a name
// stands for: opening goes through the system's own following.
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

int StallSeconds(Patience patience) { return patience == Patience::Window ? kStallSeconds : -1; }

// Where a file cannot be made or renamed in a folder, the target may still
// be writable in place.
bool RefusedByFolder(int error) { return error == EACCES || error == EPERM || error == EROFS || error == EBUSY; }

// A fresh name for a temporary beside `name`: ".<name>.<six letters>", the
// letters random where the system gives randomness, else from the clock;
// within the longest name a folder takes.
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

// Links the open file `fd`, which has no name, under `name` in `folder`.
bool LinkUnnamed(int fd, int folder, const std::string& name) {
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, self, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  return errno == ENOENT && linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;  // without /proc
}

void Close(int& fd) noexcept {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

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
    // Only the files the program was given are the user's to name.
    if (!Inherited(*fd)) Fail(kCannotCreate, path_, EBADF);
    // The way there, with the system's rules for links (one planted in a
    // sticky folder by someone else is not followed).
    const int way = open(path_.c_str(), O_PATH | O_CLOEXEC);
    if (way < 0) Fail(kCannotCreate, path_, errno);
    close(way);
    way_ = Way::Stream;
    stream_ = *fd;
    return;
  }
  struct stat named {};
  if (stat(path_.c_str(), &named) != 0) {
    if (errno != ENOENT) Fail(kCannotCreate, path_, errno);
    struct stat link {};
    if (lstat(path_.c_str(), &link) == 0) return;  // a link to a file yet to be: made through it by Commit
    return PrepareNew();
  }
  // As '>' opens it, but not truncated yet: a FIFO without a reader is
  // known at once, and the rules of sticky folders apply as they apply
  // to the shell's.
  target_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
  if (target_ < 0) {
    const int error = errno;
    if (error == ENXIO && S_ISFIFO(named.st_mode)) {
      if (patience_ == Patience::Window) FailWith(kCannotCreate, path_, kNoReader);
      return;  // opened by Commit, when someone reads it, as the shell waits
    }
    Fail(kCannotCreate, path_, error);
  }
  struct stat old {};
  if (fstat(target_, &old) != 0) Fail(kCannotCreate, path_, errno);
  if (patience_ == Patience::Shell) fcntl(target_, F_SETFL, fcntl(target_, F_GETFL) & ~O_NONBLOCK);
  // Replaced whole only where the new file can be all the old one was:
  // one name, not reached through a link (never replaced), every
  // attribute seen.
  if (!S_ISREG(old.st_mode) || old.st_nlink != 1 || !SeesEveryAttribute() || !MayGiveOwner(old)) return;
  folder_ = open(FolderOf(path_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  name_ = NameOf(path_);
  struct stat there {};
  if (folder_ < 0 || fstatat(folder_, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !SameInode(there, old) ||
      !MakeNewFile()) {
    ForgetNewFile();
    return;  // written in place by Commit
  }
  if (!WriteAll(file_, contents_)) Fail(kCannotWrite, path_, errno);
  if (!CarryAttributes(file_, target_, old)) {
    ForgetNewFile();
    return;  // written in place by Commit
  }
  if (fsync(file_) != 0) Fail(kCannotWrite, path_, errno);
  way_ = Way::Replace;
}

// A name where there is nothing: the contents go to a new file with no
// name where the system has them, linked under the name by Commit.
void OutputFile::PrepareNew() {
  folder_ = open(FolderOf(path_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) Fail(kCannotCreate, path_, errno);
  name_ = NameOf(path_);
  if (!MakeNewFile()) Fail(kCannotCreate, path_, errno);
  if (!WriteAll(file_, contents_)) Fail(kCannotWrite, path_, errno);
  if (fsync(file_) != 0) Fail(kCannotWrite, path_, errno);
  way_ = Way::Create;
}

// A new file in the folder, with no name where the file system allows it,
// else under a temporary name that a signal removes. False, errno set,
// where the folder takes no new file.
bool OutputFile::MakeNewFile() {
  file_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (file_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return file_ >= 0;
  for (int attempt = 0; file_ < 0 && attempt < 100; ++attempt) {
    Termination::Forget(std::exchange(slot_, -1));
    temporary_ = TemporaryName(name_);
    slot_ = Termination::Remember(folder_, temporary_);
    file_ = openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file_ < 0 && errno != EEXIST) break;
  }
  if (file_ >= 0) return true;
  const int error = errno;
  Termination::Forget(std::exchange(slot_, -1));
  temporary_.clear();
  errno = error;
  return false;
}

// The new file under its name, where nothing is: never over anything.
bool OutputFile::LinkNewFile() {
  if (temporary_.empty()) return LinkUnnamed(file_, folder_, name_);
  if (renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL) return false;
    // A file system that cannot rename without replacing: a second name.
    if (linkat(folder_, temporary_.c_str(), folder_, name_.c_str(), 0) != 0) return false;
    unlinkat(folder_, temporary_.c_str(), 0);
  }
  Termination::Forget(std::exchange(slot_, -1));
  temporary_.clear();
  return true;
}

void OutputFile::ForgetNewFile() noexcept {
  Close(file_);
  if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
  Termination::Forget(slot_);
  Close(folder_);
  slot_ = -1;
  temporary_.clear();
}

void OutputFile::Discard() noexcept {
  ForgetNewFile();
  Close(target_);
}

bool OutputFile::IntoRegularFile() const {
  struct stat status {};
  switch (way_) {
    case Way::Stream: return fstat(stream_, &status) == 0 && S_ISREG(status.st_mode);
    case Way::InPlace: return target_ >= 0 && fstat(target_, &status) == 0 && S_ISREG(status.st_mode);
    case Way::Create:
    case Way::Replace: return true;
  }
  return false;
}

struct TerminationHold {
  Termination::Hold hold;
};
TerminationHeld::TerminationHeld() : hold_(std::make_unique<TerminationHold>()) {}
TerminationHeld::~TerminationHeld() = default;

void OutputFile::Commit() {
  switch (way_) {
    case Way::Stream: return WriteToStream();
    case Way::InPlace: return WriteInPlace();
    case Way::Create: return Create();
    case Way::Replace: return Rename();
  }
}

void OutputFile::WriteToStream() {
  if (fcntl(stream_, F_GETFL) < 0) Fail(kCannotCreate, path_, errno);
  if (!WriteWithin(stream_, contents_, StallSeconds(patience_))) FailWriting(path_, errno);
}

// Writes what was opened, or opens the name now as a shell's '>' does (a
// FIFO that had no reader, a link to a file yet to be, a name taken
// meanwhile). A regular file keeps its old contents until its room is
// known; then it is written from the start and cut to the new length,
// with the termination signals held off.
void OutputFile::WriteInPlace() {
  if (target_ < 0) {
    const int waiting = patience_ == Patience::Window ? O_NONBLOCK : 0;
    target_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | waiting, 0666);
    if (target_ < 0) {
      const int error = errno;
      struct stat status {};
      if (error == ENXIO && waiting && stat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
        FailWith(kCannotCreate, path_, kNoReader);
      Fail(kCannotCreate, path_, error);
    }
  }
  struct stat status {};
  if (fstat(target_, &status) == 0 && S_ISREG(status.st_mode)) {
    const Termination::Hold hold;
    if (lseek(target_, 0, SEEK_SET) != 0 || !WriteAll(target_, contents_) ||
        ftruncate(target_, static_cast<off_t>(contents_.size())) != 0)
      Fail(kCannotWrite, path_, errno);
    // The system drops the set-ID bits of a file that someone without the
    // right to set them writes; its owner puts them back.
    struct stat now {};
    if (fstat(target_, &now) == 0 && (now.st_mode & 07777) != (status.st_mode & 07777) && now.st_uid == geteuid())
      fchmod(target_, status.st_mode & 07777);
  } else if (!WriteWithin(target_, contents_, StallSeconds(patience_))) {
    FailWriting(path_, errno);
  }
  const int fd = std::exchange(target_, -1);
  if (close(fd) != 0 && errno != EINTR) Fail(kCannotWrite, path_, errno);
}

void OutputFile::Create() {
  if (LinkNewFile()) return ForgetNewFile();
  const int error = errno;
  ForgetNewFile();
  if (error != EEXIST) Fail(kCannotCreate, path_, error);
  WriteInPlace();  // made meanwhile: written as '>' would write it
}

// The new file swapped with the opened one under its name. The name is
// where the opened file was when it was opened, but something else may
// have taken it since: what the swap gives back tells. The opened file
// itself: done, it goes. The new file: the name's file had left it and
// come back; the opened file is written in place. Anything else is put
// back by the next swap.
void OutputFile::Rename() {
  struct stat old {
  }, made{};
  if (fstat(target_, &old) != 0 || fstat(file_, &made) != 0) Fail(kCannotCreate, path_, errno);
  int error = 0;
  for (int attempt = 0; temporary_.empty() && attempt < 100; ++attempt) {
    temporary_ = TemporaryName(name_);
    slot_ = Termination::Remember(folder_, temporary_);
    if (LinkUnnamed(file_, folder_, temporary_)) break;
    error = errno;
    Termination::Forget(std::exchange(slot_, -1));
    temporary_.clear();
    if (error != EEXIST) break;
  }
  if (temporary_.empty()) {
    ForgetNewFile();
    if (!RefusedByFolder(error)) Fail(kCannotCreate, path_, error);
    return WriteInPlace();
  }
  for (int swap = 0; swap < 100; ++swap) {
    if (renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(), RENAME_EXCHANGE) != 0) {
      error = errno;
      ForgetNewFile();
      // A file system that cannot swap, a folder that refuses it, a name
      // gone: the opened file is written where it is.
      if (error == EINVAL || error == ENOSYS || error == ENOENT || RefusedByFolder(error)) return WriteInPlace();
      Fail(kCannotCreate, path_, error);
    }
    struct stat back {};
    if (fstatat(folder_, temporary_.c_str(), &back, AT_SYMLINK_NOFOLLOW) != 0) break;
    if (SameInode(back, made)) {
      ForgetNewFile();
      return WriteInPlace();
    }
    if (SameInode(back, old)) {
      unlinkat(folder_, temporary_.c_str(), 0);
      Termination::Forget(std::exchange(slot_, -1));
      temporary_.clear();
      ForgetNewFile();
      Close(target_);
      return;
    }
  }
  // Something else holds the temporary name, and only it: left as it is.
  Termination::Forget(std::exchange(slot_, -1));
  temporary_.clear();
  ForgetNewFile();
  Fail(kCannotCreate, path_, EAGAIN);
}

std::string BaseName(const std::string& path) { return NameOf(path); }

bool SameFile(const std::string& first, const std::string& second) {
  struct stat a {
  }, b{};
  const bool firstExists = stat(first.c_str(), &a) == 0, secondExists = stat(second.c_str(), &b) == 0;
  if (firstExists || secondExists) return firstExists && secondExists && SameInode(a, b);
  // Neither exists yet: the names that links to nothing lead to.
  const std::string firstName = FinalName(first), secondName = FinalName(second);
  const std::string firstFolder = RealPath(FolderOf(firstName)), secondFolder = RealPath(FolderOf(secondName));
  return !firstFolder.empty() && firstFolder == secondFolder && NameOf(firstName) == NameOf(secondName);
}

bool NamesOpenFile(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 && SameInode(open, named);
}

bool SameOpenFile(int first, int second) {
  struct stat a {
  }, b{};
  return first == second || (fstat(first, &a) == 0 && fstat(second, &b) == 0 && SameInode(a, b));
}

bool SameOpening(int first, int second) {
  if (first == second) return true;
  // The kernel's own comparison of the two descriptors' open files. Where
  // it cannot tell (a kernel without it), they are taken as two.
  constexpr int kKcmpFile = 0;  // KCMP_FILE
  const pid_t self = getpid();
  return syscall(SYS_kcmp, self, self, kKcmpFile, first, second) == 0;
}

}  // namespace platform
