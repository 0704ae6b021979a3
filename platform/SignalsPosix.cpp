// The POSIX twins' descriptors of the program's own, and its termination
// signals while files are put in place (FilesPosix.h).
#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/FilesPosix.h"

namespace platform::posix {
namespace {

// The files that were open when this code was loaded, which is when the
// program started or, in a module, before it opened anything: the
// standard streams and what the program's caller passed it. They are the
// user's to name; any other descriptor is the program's own (a temporary
// file, the display's connection).
class InheritedFiles {
 public:
  InheritedFiles() {
    if (DIR* listing = opendir("/proc/self/fd")) {
      const int own = dirfd(listing);
      while (const dirent* entry = readdir(listing)) {
        int fd = -1;
        const std::string_view name = entry->d_name;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (error == std::errc() && end == name.data() + name.size() && fd != own) fds_.push_back(fd);
      }
      closedir(listing);
    } else {  // no /proc: the descriptors that a program is commonly given
      for (int fd = 0; fd < 256; ++fd)
        if (fcntl(fd, F_GETFD) >= 0) fds_.push_back(fd);
    }
    std::sort(fds_.begin(), fds_.end());
  }
  bool Contains(int fd) const { return std::binary_search(fds_.begin(), fds_.end(), fd); }

 private:
  std::vector<int> fds_;
};
const InheritedFiles kInheritedFiles;

}  // namespace

bool Inherited(int fd) { return kInheritedFiles.Contains(fd); }

}  // namespace platform::posix
