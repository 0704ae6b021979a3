#include "toolkit/Files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "runtime/Failure.h"

namespace toolkit {
namespace {

constexpr std::string_view kCannotCreate = "Cannot create file \"";
constexpr std::string_view kCannotWrite = "Cannot write file \"";

// The failure for `path`: `what` ("Cannot create file \""), the path, and
// the reason for `error` in the English of the messages, whatever the locale.
[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  const char* reason = strerrordesc_np(error);
  std::string message(what);
  message += path;
  message += "\". ";
  message += reason ? reason : "Unknown error";
  throw rt::Failure(std::move(message), what.size(), path.size());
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
// the process has open, which may be anything: it is written in place.
bool InsideProc(const std::string& path) {
  const std::string folder = RealPath(FolderOf(path));
  return folder == "/proc" || folder.starts_with("/proc/");
}

struct Resolved {
  std::string target;  // the file a rename would replace
  bool inPlace;
};

// Follows the symbolic links of `path` to the file they end at: a regular
// file, or a name that does not exist yet, can be replaced whole; anything
// else is written in place.
Resolved Resolve(const std::string& path) {
  std::string name = path;
  for (int links = 0; links < 40; ++links) {
    if (InsideProc(name)) return {name, true};
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) return {name, errno != ENOENT};
    if (!S_ISLNK(status.st_mode)) return {name, !S_ISREG(status.st_mode)};
    char link[PATH_MAX];
    const ssize_t length = readlink(name.c_str(), link, sizeof link);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link) return {name, true};
    const std::string to(link, static_cast<std::size_t>(length));
    if (to.starts_with('/')) {
      name = to;
    } else {
      name = FolderOf(name);
      name += '/';
      name += to;
    }
  }
  return {path, true};  // a loop of links: opening it says so
}

// Writes all of `contents` to `fd`; false with errno set when it cannot.
// A reader that went away is an error (EPIPE), not the end of the process.
bool WriteAll(int fd, std::string_view contents) {
  sigset_t pipe, previous;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &previous);
  bool written = true;
  while (!contents.empty()) {
    const ssize_t done = write(fd, contents.data(), contents.size());
    if (done < 0 && errno == EINTR) continue;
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

// Opens `path` as a shell's '>' does: an existing file is truncated (not
// created anew, which a sticky folder may forbid), a missing one created.
int OpenInPlace(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  return fd;
}

void WriteInPlace(const std::string& path, std::string_view contents) {
  const int fd = OpenInPlace(path);
  if (fd < 0) Fail(kCannotCreate, path, errno);
  if (!WriteAll(fd, contents)) {
    const int error = errno;
    close(fd);
    Fail(kCannotWrite, path, error);
  }
  if (close(fd) != 0 && errno != EINTR) Fail(kCannotWrite, path, errno);
}

// Where a temporary file cannot be made or renamed, the target may still
// be writable in place.
bool RefusedByFolder(int error) { return error == EACCES || error == EPERM || error == EROFS || error == EBUSY; }

// A fresh name beside `target`: ".<name>.<six letters>", the letters
// random where the system gives randomness, else from the clock.
std::string TemporaryName(const std::string& target) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    bits = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(getpid());
  }
  std::string name = FolderOf(target) + "/." + NameOf(target).substr(0, 200) + ".";
  for (int i = 0; i < 6; ++i, bits /= kLetters.size()) name += kLetters[bits % kLetters.size()];
  return name;
}

}  // namespace

OutputFile::OutputFile(std::string path, std::string contents)
    : path_(std::move(path)), contents_(std::move(contents)) {
  const Resolved resolved = Resolve(path_);
  target_ = resolved.target;
  if (resolved.inPlace) return;
  struct stat old {};
  const bool replacing = stat(target_.c_str(), &old) == 0;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary_ = TemporaryName(target_);
    fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    temporary_.clear();
    if (RefusedByFolder(error)) return;  // written in place by Commit
    Fail(kCannotCreate, path_, error);
  }
  if (replacing) {
    // The old file's permissions, and its owner where this process may
    // give it (root writing someone else's file).
    fchmod(fd, old.st_mode & 07777);
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      [[maybe_unused]] const int given = fchown(fd, old.st_uid, old.st_gid);  // else it stays this process's
    }
  }
  if (!WriteAll(fd, contents_) || fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    unlink(temporary_.c_str());
    temporary_.clear();
    Fail(kCannotWrite, path_, error);
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary_.c_str());
    temporary_.clear();
    Fail(kCannotWrite, path_, error);
  }
}

OutputFile::~OutputFile() {
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      contents_(std::move(other.contents_)) {}

void OutputFile::Commit() {
  if (temporary_.empty()) {
    WriteInPlace(path_, contents_);
    return;
  }
  if (rename(temporary_.c_str(), target_.c_str()) == 0) {
    temporary_.clear();
    return;
  }
  const int error = errno;
  unlink(temporary_.c_str());
  temporary_.clear();
  if (!RefusedByFolder(error)) Fail(kCannotCreate, path_, error);
  WriteInPlace(path_, contents_);  // someone else's file in a sticky folder
}

void SaveFile(const std::string& path, std::string_view contents) { OutputFile(path, std::string(contents)).Commit(); }

OutputFiles::OutputFiles(std::vector<std::pair<std::string, std::string>>&& outputs) {
  files_.reserve(outputs.size());
  // If one output throws, those already made are destroyed with files_ and discard their
  // temporaries.
  for (auto& [path, contents] : outputs) files_.emplace_back(std::move(path), std::move(contents));
}

void OutputFiles::Commit() {
  std::vector<bool> inPlace;
  for (const OutputFile& file : files_) inPlace.push_back(file.InPlace());
  // Two passes, each in the given order: for replaced A, in-place B and replaced C, the order is
  // B, A, C.
  for (bool first : {true, false})
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (inPlace[i] == first) files_[i].Commit();
}

bool SameFile(const std::string& first, const std::string& second) {
  struct stat a {
  }, b{};
  const bool firstExists = stat(first.c_str(), &a) == 0, secondExists = stat(second.c_str(), &b) == 0;
  if (firstExists || secondExists) return firstExists && secondExists && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  const std::string firstFolder = RealPath(FolderOf(first)), secondFolder = RealPath(FolderOf(second));
  return !firstFolder.empty() && firstFolder == secondFolder && NameOf(first) == NameOf(second);
}

}  // namespace toolkit
