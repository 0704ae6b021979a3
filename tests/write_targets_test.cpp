// What an output does to what its name stands for, from the command line:
// a regular file is replaced whole, anything else (a device, a FIFO, a
// socket, the standard output by name) is written in place and stays what
// it was; a folder that refuses a temporary file does not stop an output
// the user may write. As root and as another user; the device nodes are
// the test's own, made in its scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "Spawn.h"

extern char** environ;

namespace {

using testing_support::ProgramRun;
using testing_support::SpawnOptions;

constexpr int kAnotherUser = 12345;  // the user who runs the program
constexpr int kSomeoneElse = 23456;  // the owner of a file in a sticky folder

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status;
}

// This process's environment, numbers in the C locale.
std::vector<std::string> Environment() {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  environment.emplace_back("LC_ALL=C");
  return environment;
}

// The table as the program writes it to a pipe.
const std::string& Table() {
  static const std::string table = [] {
    SpawnOptions options;
    options.environment = Environment();
    return testing_support::Spawn({GRAFICI_PROGRAM, "--table", "-"}, options).out;
  }();
  return table;
}

// A scratch folder that every user may enter; what a case makes in it.
struct Scratch {
  std::string dir;
  std::string target;              // the name given to --table
  std::string stdoutPath;          // the standard output to this file, if set
  std::function<void()> reader{};  // runs beside the program (a FIFO's reader)
  int writer = -1;                 // a write end the test holds while the program runs
  std::string read;                // what the reader read
};

struct WriteCase {
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  bool needsRoot;
  int uid;  // -1: this process's user
  std::function<void(Scratch&)> setUp;
  int exitCode;
  std::string err;  // {target} stands for the name given
  std::function<void(const Scratch&, const ProgramRun&)> check;
};

class WriteTarget : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTarget, IsWrittenAsAShellWouldAndStaysWhatItWas) {
  const WriteCase& c = GetParam();
  if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "making device nodes and running as another user needs root";
  QTemporaryDir temporary;
  Scratch scratch;
  scratch.dir = QFile::encodeName(temporary.path()).toStdString();
  chmod(scratch.dir.c_str(), 0755);
  c.setUp(scratch);
  ASSERT_FALSE(scratch.target.empty());

  std::thread reader;
  if (scratch.reader) reader = std::thread(scratch.reader);
  SpawnOptions options;
  options.environment = Environment();
  options.uid = c.uid;
  options.stdoutPath = scratch.stdoutPath;
  const ProgramRun run = testing_support::Spawn({GRAFICI_PROGRAM, "--table", scratch.target}, options);
  // The reader reads to the end of what was written: the program's and the
  // test's own write ends closed, whatever became of the FIFO's name.
  if (scratch.writer >= 0) close(scratch.writer);
  if (reader.joinable()) reader.join();

  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  std::string err = c.err;
  if (const std::size_t at = err.find("{target}"); at != std::string::npos) err.replace(at, 8, scratch.target);
  EXPECT_EQ(run.err, err);
  c.check(scratch, run);
}

std::string In(const Scratch& s, const char* name) { return s.dir + "/" + name; }

void MakeDevice(Scratch& s, const char* name, unsigned minor) {
  // 1,3 and 1,7: the kernel's null and full devices.
  ASSERT_EQ(mknod(In(s, name).c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << std::strerror(errno);
  chmod(In(s, name).c_str(), 0666);
}

void ExpectDevice(const Scratch& s, const char* name, unsigned minor) {
  const struct stat status = StatusOf(In(s, name));
  EXPECT_TRUE(S_ISCHR(status.st_mode)) << name << " is still a character device";
  EXPECT_EQ(status.st_rdev, makedev(1, minor));
}

void ExpectTable(const Scratch& s, const char* name) {
  EXPECT_TRUE(S_ISREG(StatusOf(In(s, name)).st_mode)) << name;
  EXPECT_EQ(Read(In(s, name)), Table()) << name;
}

// Nothing but what the case made: no temporary file left behind.
void ExpectOnly(const Scratch& s, std::vector<std::string> names) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(s.dir)) found.push_back(entry.path().filename());
  std::sort(found.begin(), found.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(found, names);
}

const std::string kNoSpace = "grafici: Cannot write file \"{target}\". No space left on device.\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, WriteTarget,
    ::testing::Values(
        WriteCase{"new_file", false, -1,
            [](Scratch& s) { s.target = In(s, "new.csv"); }, 0, "",
            [](const Scratch& s, const ProgramRun&) { ExpectTable(s, "new.csv"); ExpectOnly(s, {"new.csv"}); }},
        WriteCase{"regular_file_replaced_whole_keeping_its_permissions", false, -1,
            [](Scratch& s) { s.target = In(s, "old.csv"); std::ofstream(s.target) << "old\n"; chmod(s.target.c_str(), 0640); },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              ExpectTable(s, "old.csv");
              EXPECT_EQ(StatusOf(In(s, "old.csv")).st_mode & 07777, 0640u);
              ExpectOnly(s, {"old.csv"});
            }},
        WriteCase{"link_to_a_file_stays_a_link", false, -1,
            [](Scratch& s) { std::ofstream(In(s, "real.csv")) << "old\n"; symlink("real.csv", In(s, "link.csv").c_str()); s.target = In(s, "link.csv"); },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_TRUE(S_ISLNK(StatusOf(In(s, "link.csv")).st_mode));
              ExpectTable(s, "real.csv");
              ExpectOnly(s, {"link.csv", "real.csv"});
            }},
        WriteCase{"fifo_written_into", false, -1,
            [](Scratch& s) {
              s.target = In(s, "fifo");
              ASSERT_EQ(mkfifo(s.target.c_str(), 0666), 0);
              // A write end held by the test lets the read end open at once,
              // and keeps it reading until the test lets go.
              s.writer = open(s.target.c_str(), O_RDWR | O_CLOEXEC);
              const int readEnd = open(s.target.c_str(), O_RDONLY | O_CLOEXEC);
              s.reader = [&s, readEnd] {
                char buffer[4096];
                for (ssize_t got; (got = read(readEnd, buffer, sizeof buffer)) > 0;)
                  s.read.append(buffer, static_cast<std::size_t>(got));
                close(readEnd);
              };
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(s.read, Table());
              EXPECT_TRUE(S_ISFIFO(StatusOf(In(s, "fifo")).st_mode));
              ExpectOnly(s, {"fifo"});
            }},
        WriteCase{"socket_refuses_and_stays", false, -1,
            [](Scratch& s) {
              s.target = In(s, "socket");
              const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
              sockaddr_un address{};
              address.sun_family = AF_UNIX;
              std::strncpy(address.sun_path, s.target.c_str(), sizeof address.sun_path - 1);
              ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
              close(fd);
            },
            1, "grafici: Cannot create file \"{target}\". No such device or address.\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_TRUE(S_ISSOCK(StatusOf(In(s, "socket")).st_mode)); }},
        WriteCase{"standard_output_by_name_to_a_file", false, -1,
            [](Scratch& s) {
              symlink("/proc/self/fd/1", In(s, "stdout").c_str());  // as /dev/stdout is
              s.target = In(s, "stdout");
              s.stdoutPath = In(s, "captured");
              std::ofstream(s.stdoutPath) << "";
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_TRUE(S_ISLNK(StatusOf(In(s, "stdout")).st_mode));
              ExpectTable(s, "captured");
              ExpectOnly(s, {"captured", "stdout"});
            }},
        WriteCase{"standard_output_by_name_to_a_pipe", false, -1,
            [](Scratch& s) { symlink("/proc/self/fd/1", In(s, "stdout").c_str()); s.target = In(s, "stdout"); },
            0, "",
            [](const Scratch& s, const ProgramRun& run) { EXPECT_EQ(run.out, Table()); ExpectOnly(s, {"stdout"}); }},
        WriteCase{"null_device", true, -1,
            [](Scratch& s) { MakeDevice(s, "null", 3); s.target = In(s, "null"); }, 0, "",
            [](const Scratch& s, const ProgramRun&) { ExpectDevice(s, "null", 3); ExpectOnly(s, {"null"}); }},
        WriteCase{"null_device_as_another_user", true, kAnotherUser,
            [](Scratch& s) { MakeDevice(s, "null", 3); s.target = In(s, "null"); }, 0, "",
            [](const Scratch& s, const ProgramRun&) { ExpectDevice(s, "null", 3); }},
        WriteCase{"link_to_a_device", true, -1,
            [](Scratch& s) { MakeDevice(s, "null", 3); symlink("null", In(s, "link").c_str()); s.target = In(s, "link"); }, 0, "",
            [](const Scratch& s, const ProgramRun&) {
              ExpectDevice(s, "null", 3);
              EXPECT_TRUE(S_ISLNK(StatusOf(In(s, "link")).st_mode));
              ExpectOnly(s, {"link", "null"});
            }},
        WriteCase{"full_device", true, -1,
            [](Scratch& s) { MakeDevice(s, "full", 7); s.target = In(s, "full"); }, 1, kNoSpace,
            [](const Scratch& s, const ProgramRun&) { ExpectDevice(s, "full", 7); ExpectOnly(s, {"full"}); }},
        WriteCase{"full_device_as_another_user", true, kAnotherUser,
            [](Scratch& s) { MakeDevice(s, "full", 7); s.target = In(s, "full"); }, 1, kNoSpace,
            [](const Scratch& s, const ProgramRun&) { ExpectDevice(s, "full", 7); }},
        WriteCase{"someone_elses_file_in_a_sticky_folder", true, kAnotherUser,
            [](Scratch& s) {
              mkdir(In(s, "sticky").c_str(), 0);
              chmod(In(s, "sticky").c_str(), 01777);
              s.target = In(s, "sticky") + "/theirs.csv";
              std::ofstream(s.target) << "old\n";
              chmod(s.target.c_str(), 0666);
              ASSERT_EQ(chown(s.target.c_str(), kSomeoneElse, kSomeoneElse), 0);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(StatusOf(s.target).st_uid, static_cast<uid_t>(kSomeoneElse)) << "still theirs";
              EXPECT_EQ(std::distance(std::filesystem::directory_iterator(In(s, "sticky")), {}), 1);
            }},
        WriteCase{"writable_file_in_a_folder_the_user_may_not_write", true, kAnotherUser,
            [](Scratch& s) {
              mkdir(In(s, "locked").c_str(), 0755);
              s.target = In(s, "locked") + "/open.csv";
              std::ofstream(s.target) << "old\n";
              chmod(s.target.c_str(), 0666);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(s.target), Table()); }},
        WriteCase{"new_file_in_a_folder_the_user_may_not_write", true, kAnotherUser,
            [](Scratch& s) { mkdir(In(s, "locked").c_str(), 0755); s.target = In(s, "locked") + "/new.csv"; },
            1, "grafici: Cannot create file \"{target}\". Permission denied.\n",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(std::distance(std::filesystem::directory_iterator(In(s, "locked")), {}), 0);
            }}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A full device as the standard output: the same line as any output to it.
TEST(StandardOutput, AFullDeviceIsOneLineAndExitCodeOne) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  QTemporaryDir temporary;
  const std::string full = QFile::encodeName(temporary.path()).toStdString() + "/full";
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  for (const char* option : {"-h", "-v", "--results"}) {
    SpawnOptions options;
    options.environment = Environment();
    options.stdoutPath = full;
    const ProgramRun run = testing_support::Spawn({GRAFICI_PROGRAM, option}, options);
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_EQ(run.err, "grafici: Cannot write to the standard output.\n") << option;
  }
}

}  // namespace
