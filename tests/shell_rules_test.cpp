// Outputs under the kernel's rules for shared folders, as the shell's '>'
// is: a link, a file or a FIFO that someone else planted in a sticky
// folder is refused where the system's protections (fs.protected_*) say
// so, and written as '>' writes it where they do not; and a name swapped
// with a link while the program writes it never has its link replaced.
// The protections are the machine's: the cases set them for their run and
// put them back, so they run alone (RUN_SERIAL).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "Spawn.h"

extern char** environ;

namespace {

using testing_support::ProgramRun;
using testing_support::SpawnOptions;

constexpr int kUser = 12345;     // who runs the program, where not root
constexpr int kPlanter = 23456;  // who planted the name in the sticky folder

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Environment() {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  environment.emplace_back("LC_ALL=C");
  return environment;
}

ProgramRun RunAs(const std::vector<std::string>& arguments, int uid) {
  SpawnOptions options;
  options.environment = Environment();
  options.uid = uid;
  return testing_support::Spawn(arguments, options);
}

// The kernel's protections set for as long as this lives, then put back.
class Protections {
 public:
  explicit Protections(const std::map<std::string, int>& values) {
    for (const auto& [name, value] : values) {
      const std::string path = "/proc/sys/fs/protected_" + name;
      std::ifstream in(path);
      int was = -1;
      if (!(in >> was)) continue;
      saved_[path] = was;
      std::ofstream(path) << value;
      int now = -1;
      std::ifstream(path) >> now;
      if (now != value) ready_ = false;
    }
    ready_ = ready_ && saved_.size() == values.size();
  }
  ~Protections() {
    for (const auto& [path, value] : saved_) std::ofstream(path) << value;
  }
  Protections(const Protections&) = delete;
  Protections& operator=(const Protections&) = delete;
  bool Ready() const { return ready_; }

 private:
  std::map<std::string, int> saved_;
  bool ready_ = true;
};

// A scratch folder that everyone may enter, with a file of root's and a
// sticky folder that everyone may write, as /tmp is.
struct Shared {
  std::string dir, rootFile, sticky;
};

struct ProtectionCase {
  friend void PrintTo(const ProtectionCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::map<std::string, int> protections;
  int uid;  // who runs the program and the shell: 0 root, or kUser
  // Plants what the case writes to in the sticky folder; returns its name.
  std::function<std::string(const Shared&)> plant;
  bool refused;  // as the shell is refused: "Permission denied", nothing written
  std::function<void(const Shared&, const std::string& target)> check;
};

Shared MakeShared(const QTemporaryDir& temporary) {
  Shared shared;
  shared.dir = QFile::encodeName(temporary.path()).toStdString();
  chmod(shared.dir.c_str(), 0755);
  shared.rootFile = shared.dir + "/rootfile";
  std::ofstream(shared.rootFile) << "root\n";
  chmod(shared.rootFile.c_str(), 0666);  // the protections, not the mode, decide
  shared.sticky = shared.dir + "/stick";
  mkdir(shared.sticky.c_str(), 0);
  chmod(shared.sticky.c_str(), 01777);
  return shared;
}

class LinkProtection : public ::testing::TestWithParam<ProtectionCase> {};

TEST_P(LinkProtection, RefusesWhatTheShellIsRefused) {
  const ProtectionCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "setting fs.protected_* and running as other users needs root";
  const Protections protections(c.protections);
  if (!protections.Ready()) GTEST_SKIP() << "fs.protected_* cannot be set here";
  // The shell first, on a fresh folder of its own: what '>' does.
  bool shellRefused = false;
  {
    QTemporaryDir temporary;
    const Shared shared = MakeShared(temporary);
    const std::string target = c.plant(shared);
    shellRefused = RunAs({"/bin/sh", "-c", "printf x > \"$1\"", "sh", target}, c.uid).exitCode != 0;
  }
  EXPECT_EQ(shellRefused, c.refused) << "the shell";
  for (const char* option : {"--table", "--export"}) {
    QTemporaryDir temporary;
    const Shared shared = MakeShared(temporary);
    const std::string target = c.plant(shared);
    const std::string path = target + (std::string(option) == "--export" ? ".svg" : "");
    if (path != target) std::filesystem::rename(target, path);
    const ProgramRun run = RunAs({GRAFICI_PROGRAM, option, path}, c.uid);
    if (c.refused) {
      EXPECT_EQ(run.exitCode, 1) << option;
      EXPECT_EQ(run.err, "grafici: Cannot create file \"" + path + "\". Permission denied.\n") << option;
      EXPECT_EQ(Read(shared.rootFile), "root\n") << option;
    } else {
      EXPECT_EQ(run.exitCode, 0) << option << run.err;
    }
    c.check(shared, path);
  }
}

// A link to root's file, planted by someone else.
std::string PlantLink(const Shared& s) {
  const std::string link = s.sticky + "/o3";
  symlink(s.rootFile.c_str(), link.c_str());
  lchown(link.c_str(), kPlanter, kPlanter);
  return link;
}

// A link to a file yet to be.
std::string PlantDanglingLink(const Shared& s) {
  const std::string link = s.sticky + "/o3";
  symlink((s.dir + "/made").c_str(), link.c_str());
  lchown(link.c_str(), kPlanter, kPlanter);
  return link;
}

// Someone else's file that everyone may write.
std::string PlantFile(const Shared& s) {
  const std::string file = s.sticky + "/theirs";
  std::ofstream(file) << "theirs\n";
  chmod(file.c_str(), 0666);
  chown(file.c_str(), kPlanter, kPlanter);
  return file;
}

// Someone else's FIFO; a reader of the test's keeps it open.
std::string PlantFifo(const Shared& s) {
  const std::string fifo = s.sticky + "/fifo";
  mkfifo(fifo.c_str(), 0666);
  chmod(fifo.c_str(), 0666);
  chown(fifo.c_str(), kPlanter, kPlanter);
  return fifo;
}

void StillALink(const Shared&, const std::string& target) {
  struct stat status {};
  EXPECT_EQ(lstat(target.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode)) << target << " is still a link";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, LinkProtection,
    ::testing::Values(
        ProtectionCase{"link_to_roots_file_followed_by_root", {{"symlinks", 1}}, 0, PlantLink, true, StillALink},
        ProtectionCase{"link_to_roots_file_without_the_protection", {{"symlinks", 0}}, 0, PlantLink, false,
            [](const Shared& s, const std::string& target) {
              StillALink(s, target);
              EXPECT_NE(Read(s.rootFile), "root\n") << "written through the link, as '>' writes it";
            }},
        ProtectionCase{"link_to_a_file_yet_to_be", {{"symlinks", 1}}, 0, PlantDanglingLink, true,
            [](const Shared& s, const std::string& target) {
              StillALink(s, target);
              EXPECT_FALSE(std::filesystem::exists(s.dir + "/made"));
            }},
        ProtectionCase{"someone_elses_file", {{"regular", 2}}, kUser, PlantFile, true,
            [](const Shared& s, const std::string& target) {
              EXPECT_EQ(Read(target), "theirs\n");
              EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.sticky), {}), 1);
            }},
        ProtectionCase{"someone_elses_file_without_the_protection", {{"regular", 0}}, kUser, PlantFile, false,
            [](const Shared& s, const std::string& target) {
              struct stat status {};
              stat(target.c_str(), &status);
              EXPECT_EQ(status.st_uid, static_cast<uid_t>(kPlanter)) << "written in place, still theirs";
              EXPECT_NE(Read(target), "theirs\n");
              EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.sticky), {}), 1);
            }},
        ProtectionCase{"someone_elses_fifo", {{"fifos", 1}}, kUser, PlantFifo, true,
            [](const Shared&, const std::string& target) {
              struct stat status {};
              EXPECT_EQ(lstat(target.c_str(), &status), 0);
              EXPECT_TRUE(S_ISFIFO(status.st_mode));
            }}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// `out.csv` and a link to `keep.txt` swap their names over and over while
// the program writes `out.csv`: whichever it opened, it writes that, and
// the link is never replaced by a file. As root, who replaces a file whole
// where it can, and as a user, who writes in place.
void WriteWhileTheNameIsSwapped(int uid) {
  QTemporaryDir temporary;
  const std::string dir = QFile::encodeName(temporary.path()).toStdString();
  chmod(dir.c_str(), 0777);
  const std::string out = dir + "/out.csv", link = dir + "/link", keep = dir + "/keep.txt";
  std::ofstream(out) << "old\n";
  std::ofstream(keep) << "keep\n";
  ASSERT_EQ(symlink("keep.txt", link.c_str()), 0);
  for (const std::string& name : {out, keep}) chown(name.c_str(), uid, uid);
  lchown(link.c_str(), uid, uid);
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) renameat2(AT_FDCWD, out.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
  });
  const std::string table = RunAs({GRAFICI_PROGRAM, "--table", "-"}, -1).out;
  for (int run = 0; run < 500; ++run) {
    const ProgramRun written = RunAs({GRAFICI_PROGRAM, "--table", out}, uid);
    ASSERT_EQ(written.exitCode, 0) << written.err;
  }
  stop = true;
  swapper.join();
  int links = 0, files = 0;
  for (const std::string& name : {out, link}) {
    struct stat status {};
    ASSERT_EQ(lstat(name.c_str(), &status), 0);
    if (S_ISLNK(status.st_mode)) ++links;
    if (S_ISREG(status.st_mode)) {
      ++files;
      EXPECT_TRUE(Read(name) == table || Read(name) == "old\n") << name << " is whole";
    }
  }
  EXPECT_EQ(links, 1) << "the link is still a link";
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(Read(keep) == table || Read(keep) == "keep\n") << "written through the link, whole";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3) << "no temporary left";
}

TEST(SwappedName, TheLinkIsNeverReplaced) { WriteWhileTheNameIsSwapped(static_cast<int>(geteuid())); }

TEST(SwappedName, TheLinkIsNeverReplacedByAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  WriteWhileTheNameIsSwapped(kUser);
}

}  // namespace
