// What a file has besides its contents, on POSIX systems: whose it is,
// its extended attributes, flags and project, its mode; whether a new file
// can be given all of it.
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/FilesPosix.h"

namespace platform::posix {
namespace {

bool InGroup(gid_t group) {
  if (group == getegid()) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The names of the extended attributes of the open file `fd`; none where
// the file system keeps none.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  for (;;) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = flistxattr(fd, list.data(), list.size());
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

// The flags a user sets with chattr (no-dump, no-atime, synchronous ...).
constexpr int kCarriedFlags = FS_FL_USER_MODIFIABLE | FS_NOCOW_FL;

// Gives the new file `fd` the flags and the project of the old file `old`
// (as `chattr` and `chattr -p` set them). False when it cannot.
bool CarryFlags(int fd, int old) {
  int from = 0, to = 0;
  if (ioctl(old, FS_IOC_GETFLAGS, &from) != 0) {
    if (errno != ENOTTY && errno != EOPNOTSUPP && errno != EINVAL) return false;
  } else if (ioctl(fd, FS_IOC_GETFLAGS, &to) != 0) {
    return (from & kCarriedFlags) == 0;
  } else if ((from & kCarriedFlags) != (to & kCarriedFlags)) {
    int wanted = (to & ~kCarriedFlags) | (from & kCarriedFlags);
    if (ioctl(fd, FS_IOC_SETFLAGS, &wanted) != 0 || ioctl(fd, FS_IOC_GETFLAGS, &to) != 0 ||
        (from & kCarriedFlags) != (to & kCarriedFlags))
      return false;
  }
  fsxattr project{}, now{};
  if (ioctl(old, FS_IOC_FSGETXATTR, &project) != 0 || project.fsx_projid == 0) return true;
  if (ioctl(fd, FS_IOC_FSGETXATTR, &now) != 0) return false;
  if (now.fsx_projid == project.fsx_projid) return true;
  now.fsx_projid = project.fsx_projid;
  return ioctl(fd, FS_IOC_FSSETXATTR, &now) == 0 && ioctl(fd, FS_IOC_FSGETXATTR, &now) == 0 &&
         now.fsx_projid == project.fsx_projid;
}

}  // namespace

// Whether a new file of this process's can be given the owner and group
// of `old`.
bool MayGiveOwner(const struct stat& old) {
  if (geteuid() == 0) return true;
  return old.st_uid == geteuid() && InGroup(old.st_gid);
}

// Whether this process sees every extended attribute a file has: the
// trusted ones are listed only to a process that may administer the
// system, and hidden from every other.
bool SeesEveryAttribute() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  return (data[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective & CAP_TO_MASK(CAP_SYS_ADMIN)) != 0;
}

// Gives the new file `fd` what the old file `oldFd` (whose status is
// `old`) has besides its contents: owner and group, extended attributes
// (ACLs among them), flags and project, mode with its set-ID bits. False
// when any of it cannot be given.
bool CarryAttributes(int fd, int oldFd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  const auto names = AttributeNames(oldFd);
  const auto inherited = AttributeNames(fd);
  if (!names || !inherited) return false;
  // Those the folder gave the new file (a default ACL) and the old lacks.
  for (const std::string& name : *inherited)
    if (std::find(names->begin(), names->end(), name) == names->end() && fremovexattr(fd, name.c_str()) != 0)
      return false;
  for (const std::string& name : *names) {
    const ssize_t size = fgetxattr(oldFd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fgetxattr(oldFd, name.c_str(), value.data(), value.size());
    if (got < 0 || fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) return false;
  }
  if (!CarryFlags(fd, oldFd)) return false;
  // Last, since a change of owner clears the set-ID bits; the system may
  // still drop a set-group-ID bit, which the check below sees.
  if (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &now) != 0) return false;
  return (now.st_mode & 07777) == (old.st_mode & 07777) && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

}  // namespace platform::posix
