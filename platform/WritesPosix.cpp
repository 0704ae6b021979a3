// Writing on POSIX systems: all of a text, a regular file's room made
// sure first, a pipe's reader waited for as long as the caller will, and
// the reasons of the system's errors in the messages' English.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>

#include "platform/FilesPosix.h"

namespace platform {
namespace posix {
namespace {

// Room for `size` more bytes at the offset of `fd`, a regular file, before
// any is written: within the user's limit on file sizes (EFBIG), and on
// the disk where the file system reserves it (ENOSPC, EDQUOT). False with
// errno set when there is none.
bool Room(int fd, const struct stat& status, std::size_t size) {
  off_t at = (fcntl(fd, F_GETFL) & O_APPEND) ? status.st_size : lseek(fd, 0, SEEK_CUR);
  if (at < 0) at = status.st_size;
  struct rlimit limit {};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(at) + size > limit.rlim_cur) {
    errno = EFBIG;
    return false;
  }
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, at, static_cast<off_t>(size)) == 0) return true;
  return errno != ENOSPC && errno != EDQUOT;  // where it cannot reserve, the write tells
}

}  // namespace

bool WriteWithin(int fd, std::string_view contents, int stallSeconds) {
  // A file grown past the user's limit is a write that fails, reported as
  // any other (the signal would end the program without a word).
  static std::once_flag sizes;
  std::call_once(sizes, [] {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL)
      signal(SIGXFSZ, SIG_IGN);
  });
  sigset_t pipe, previous;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &previous);
  struct stat status {};
  const bool known = fstat(fd, &status) == 0;
  // A regular file takes what it is given, once it has room; other files
  // are given at most what a pipe takes at once after saying it has room.
  const bool watched = stallSeconds >= 0 && known && !S_ISREG(status.st_mode);
  bool written = !(known && S_ISREG(status.st_mode)) || Room(fd, status, contents.size());
  while (written && !contents.empty()) {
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

}  // namespace posix

std::string ErrorReason(int error) {
  const char* reason = strerrordesc_np(error);
  return reason ? reason : "Unknown error";
}

bool WriteAll(int fd, std::string_view contents) { return posix::WriteWithin(fd, contents, -1); }

}  // namespace platform
