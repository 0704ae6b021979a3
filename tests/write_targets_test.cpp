// What an output does to what its name stands for, from the command line:
// a regular file is replaced whole only when nothing but its contents
// changes; anything else (a device, a FIFO, a socket, a file with another
// name or attributes that cannot be carried over) is written in place and
// stays what it was, and the standard output by name is written as it is
// open. A file the user may not write is refused, as '>' refuses it; a
// folder that refuses a temporary file does not stop an output the user
// may write. As root and as another user; the device nodes are the test's
// own, made in its scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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
  std::string target;                                 // the name given to --table
  std::string stdoutPath;                             // the standard output to this file, if set
  bool appendStdout = false;                          // ... opened to append
  long fileSizeLimit = -1;                            // as 'ulimit -f' sets it, in bytes
  std::vector<std::pair<int, std::string>> passed{};  // files passed to the program, as '5>file'
  std::function<void()> reader{};                     // runs beside the program (a FIFO's reader)
  int writer = -1;                                    // a write end the test holds while the program runs
  std::string read;                                   // what the reader read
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
  std::vector<std::string> arguments{};  // before "--table <target>"; {dir} stands for the scratch folder
};

// `text` with {dir} and {target} put in.
std::string Filled(std::string text, const Scratch& s) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{dir}", s.dir}, {"{target}", s.target}})
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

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
  options.appendStdout = scratch.appendStdout;
  options.fileSizeLimit = scratch.fileSizeLimit;
  options.passed = scratch.passed;
  std::vector<std::string> arguments{GRAFICI_PROGRAM};
  for (const std::string& argument : c.arguments) arguments.push_back(Filled(argument, scratch));
  arguments.insert(arguments.end(), {"--table", scratch.target});
  const ProgramRun run = testing_support::Spawn(arguments, options);
  // The reader reads to the end of what was written: the program's and the
  // test's own write ends closed, whatever became of the FIFO's name.
  if (scratch.writer >= 0) close(scratch.writer);
  if (reader.joinable()) reader.join();

  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_EQ(run.err, Filled(c.err, scratch));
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
const std::string kRefused = "grafici: Cannot create file \"{target}\". Permission denied.\n";
const std::string kResults = "Ymin=-2.29 per X=-1.00\nYmax=0.32 per X=0.80\n";

// The scratch folder given to the user who runs the program.
void GiveFolder(Scratch& s) { ASSERT_EQ(chown(s.dir.c_str(), kAnotherUser, kAnotherUser), 0); }

// A file with `contents`, its owner, group and mode.
void MakeFile(const std::string& path, const char* contents, int uid, int gid, mode_t mode) {
  std::ofstream(path) << contents;
  ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(uid), static_cast<gid_t>(gid)), 0);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

// The flags chattr sets on `path` (+d, +A ...), or -1.
int FlagsOf(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = -1;
  if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
  if (fd >= 0) close(fd);
  return flags;
}

void AddFlags(const std::string& path, int flags) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int now = 0;
  ASSERT_EQ(ioctl(fd, FS_IOC_GETFLAGS, &now), 0) << std::strerror(errno);
  now |= flags;
  ASSERT_EQ(ioctl(fd, FS_IOC_SETFLAGS, &now), 0) << std::strerror(errno);
  close(fd);
}

// A name of exactly `length` bytes under `dir`: folders of at most 200
// bytes, then a file name of 16 to 200.
std::string LongPath(const std::string& dir, std::size_t length) {
  std::string folder = dir;
  for (std::size_t left; (left = length - folder.size() - 1) > 200;) {
    folder += '/';
    folder.append(std::min<std::size_t>(200, left - 17), 'd');
    mkdir(folder.c_str(), 0755);
  }
  folder += '/';
  folder.append(length - folder.size() - 4, 'n');
  return folder + ".csv";
}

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
        WriteCase{"writable_file_in_a_folder_the_user_may_not_write", true, kAnotherUser,
            [](Scratch& s) {
              mkdir(In(s, "locked").c_str(), 0755);
              s.target = In(s, "locked") + "/open.csv";
              std::ofstream(s.target) << "old\n";
              chmod(s.target.c_str(), 0666);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(s.target), Table()); }},
        // Not the user's to write: refused as '>' refuses it, left as it was.
        WriteCase{"read_only_file_of_the_users_own", true, kAnotherUser,
            [](Scratch& s) { GiveFolder(s); s.target = In(s, "mine.csv"); MakeFile(s.target, "keep\n", kAnotherUser, kAnotherUser, 0444); },
            1, kRefused,
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(s.target), "keep\n"); ExpectOnly(s, {"mine.csv"}); }},
        WriteCase{"someone_elses_file_in_the_users_folder", true, kAnotherUser,
            [](Scratch& s) { GiveFolder(s); s.target = In(s, "roots.csv"); MakeFile(s.target, "root\n", 0, 0, 0644); },
            1, kRefused,
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), "root\n");
              EXPECT_EQ(StatusOf(s.target).st_uid, 0u) << "still root's";
              ExpectOnly(s, {"roots.csv"});
            }},
        // Replacing would change more than the contents: written in place.
        WriteCase{"file_with_a_second_name", false, -1,
            [](Scratch& s) { s.target = In(s, "a.csv"); std::ofstream(s.target) << "old\n"; link(s.target.c_str(), In(s, "b.csv").c_str()); },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              ExpectTable(s, "a.csv");
              ExpectTable(s, "b.csv");
              EXPECT_EQ(StatusOf(In(s, "a.csv")).st_ino, StatusOf(In(s, "b.csv")).st_ino) << "still one file";
              ExpectOnly(s, {"a.csv", "b.csv"});
            }},
        WriteCase{"file_of_a_group_the_user_is_not_in", true, kAnotherUser,
            [](Scratch& s) { GiveFolder(s); s.target = In(s, "shared.csv"); MakeFile(s.target, "old\n", kAnotherUser, kSomeoneElse, 0664); },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(StatusOf(s.target).st_gid, static_cast<gid_t>(kSomeoneElse)) << "still the group's";
              ExpectOnly(s, {"shared.csv"});
            }},
        // Replaced whole, and given everything the old file had.
        WriteCase{"set_user_id_bit_and_extended_attribute_carried_over", true, kAnotherUser,
            [](Scratch& s) {
              GiveFolder(s);
              s.target = In(s, "tool.csv");
              MakeFile(s.target, "old\n", kAnotherUser, kAnotherUser, 04750);
              ASSERT_EQ(setxattr(s.target.c_str(), "user.note", "kept", 4, 0), 0) << std::strerror(errno);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(StatusOf(s.target).st_mode & 07777, 04750u);
              EXPECT_EQ(Attribute(s.target, "user.note"), "kept");
              ExpectOnly(s, {"tool.csv"});
            }},
        // What the user cannot see of a file (an attribute only a system's
        // administrator reads), and its flags, stay: written in place.
        WriteCase{"attribute_the_user_cannot_see_kept", true, kAnotherUser,
            [](Scratch& s) {
              GiveFolder(s);
              s.target = In(s, "seen.csv");
              MakeFile(s.target, "old\n", kAnotherUser, kAnotherUser, 0644);
              ASSERT_EQ(setxattr(s.target.c_str(), "trusted.grafici", "kept", 4, 0), 0) << std::strerror(errno);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(Attribute(s.target, "trusted.grafici"), "kept");
              ExpectOnly(s, {"seen.csv"});
            }},
        WriteCase{"attribute_of_the_administrators_carried_over", true, -1,
            [](Scratch& s) {
              s.target = In(s, "seen.csv");
              std::ofstream(s.target) << "old\n";
              ASSERT_EQ(setxattr(s.target.c_str(), "trusted.grafici", "kept", 4, 0), 0) << std::strerror(errno);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(Attribute(s.target, "trusted.grafici"), "kept");
              ExpectOnly(s, {"seen.csv"});
            }},
        WriteCase{"file_flags_kept", true, -1,
            [](Scratch& s) { s.target = In(s, "flagged.csv"); std::ofstream(s.target) << "old\n"; AddFlags(s.target, FS_NODUMP_FL | FS_NOATIME_FL); },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(FlagsOf(s.target) & (FS_NODUMP_FL | FS_NOATIME_FL), FS_NODUMP_FL | FS_NOATIME_FL);
              ExpectOnly(s, {"flagged.csv"});
            }},
        WriteCase{"file_flags_kept_as_another_user", true, kAnotherUser,
            [](Scratch& s) {
              GiveFolder(s);
              s.target = In(s, "flagged.csv");
              MakeFile(s.target, "old\n", kAnotherUser, kAnotherUser, 0644);
              AddFlags(s.target, FS_NODUMP_FL | FS_NOATIME_FL);
            },
            0, "",
            [](const Scratch& s, const ProgramRun&) {
              EXPECT_EQ(Read(s.target), Table());
              EXPECT_EQ(FlagsOf(s.target) & (FS_NODUMP_FL | FS_NOATIME_FL), FS_NODUMP_FL | FS_NOATIME_FL);
            }},
        // The standard output by name is written as it is open.
        WriteCase{"standard_output_by_name_appending", false, -1,
            [](Scratch& s) { s.target = "/dev/stdout"; s.stdoutPath = In(s, "log"); s.appendStdout = true; std::ofstream(s.stdoutPath) << "old\n"; },
            0, "",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "log")), "old\n" + Table()); ExpectOnly(s, {"log"}); }},
        WriteCase{"results_and_table_to_the_standard_output_by_name", false, -1,
            [](Scratch& s) { s.target = "/dev/stdout"; s.stdoutPath = In(s, "out.txt"); std::ofstream(s.stdoutPath) << ""; },
            0, "",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "out.txt")), kResults + Table()); },
            {"--results"}},
        // One file for two outputs, however it is named.
        WriteCase{"dangling_link_to_the_image", false, -1,
            [](Scratch& s) { symlink("same.svg", In(s, "link.csv").c_str()); s.target = In(s, "link.csv"); },
            2, "grafici: --table and --export name the same file '{dir}/same.svg' (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { ExpectOnly(s, {"link.csv"}); },
            {"--export", "{dir}/same.svg"}},
        WriteCase{"image_to_the_standard_output_by_name_beside_the_table", false, -1,
            [](Scratch& s) { symlink("/proc/self/fd/1", In(s, "out.png").c_str()); s.target = "-"; },
            2, "grafici: --table and --export name the same file '{dir}/out.png' (see 'grafici --help')\n",
            [](const Scratch&, const ProgramRun& run) { EXPECT_EQ(run.out, ""); },
            {"--export", "{dir}/out.png"}},
        // Two outputs where one goes to the standard output and the other
        // names the file it was sent to: one of them would be lost.
        WriteCase{"table_to_the_standard_output_and_the_image_to_its_file", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "out.svg"); std::ofstream(s.stdoutPath) << "old\n"; s.target = "-"; },
            2, "grafici: --table and --export name the same file '{dir}/out.svg' (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "out.svg")), "old\n"); ExpectOnly(s, {"out.svg"}); },
            {"--export", "{dir}/out.svg"}},
        WriteCase{"results_to_the_standard_output_and_the_table_to_its_file", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "o3.csv"); std::ofstream(s.stdoutPath) << "old\n"; s.target = s.stdoutPath; },
            2, "grafici: the standard output and --table are the same file '{target}' (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "o3.csv")), "old\n"); ExpectOnly(s, {"o3.csv"}); },
            {"--results"}},
        // Two outputs into one file through descriptors the shell passed,
        // or the sound beside what goes to the standard output.
        WriteCase{"two_descriptors_the_shell_opened_for_one_file", false, -1,
            [](Scratch& s) { s.passed = {{5, In(s, "x.csv")}, {6, In(s, "x.csv")}}; s.target = "/dev/fd/5"; },
            2, "grafici: --table and --sound name the same file '/dev/fd/6' (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "x.csv")), ""); },
            {"--sound", "/dev/fd/6"}},
        WriteCase{"the_standard_output_and_a_descriptor_for_its_file", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "w.out"); std::ofstream(s.stdoutPath) << ""; s.passed = {{9, In(s, "w.out")}}; s.target = "/dev/stdout"; },
            2, "grafici: --table and --sound name the same file '/dev/fd/9' (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "w.out")), ""); },
            {"--sound", "/dev/fd/9"}},
        WriteCase{"the_standard_output_and_its_duplicate", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "y.out"); std::ofstream(s.stdoutPath) << ""; s.passed = {{6, "&1"}}; s.target = "-"; },
            2, "grafici: --table and --sound name the same file '/dev/fd/6' (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "y.out")), ""); },
            {"--sound", "/dev/fd/6"}},
        WriteCase{"the_sound_to_the_standard_output_by_name_beside_the_results", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "o.wav"); std::ofstream(s.stdoutPath) << ""; s.target = In(s, "t.csv"); },
            2, "grafici: --results and --sound /dev/stdout both write to the standard output (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "o.wav")), ""); ExpectOnly(s, {"o.wav"}); },
            {"--results", "--sound", "/dev/stdout"}},
        WriteCase{"the_table_to_another_opening_of_the_standard_outputs_file", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "r.out"); std::ofstream(s.stdoutPath) << ""; s.passed = {{6, In(s, "r.out")}}; s.target = "/dev/fd/6"; },
            2, "grafici: --results and --table /dev/fd/6 both write to the standard output (see 'grafici --help')\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "r.out")), ""); },
            {"--results"}},
        WriteCase{"the_results_and_the_table_to_a_duplicate_of_the_standard_output", false, -1,
            [](Scratch& s) { s.stdoutPath = In(s, "d.out"); std::ofstream(s.stdoutPath) << ""; s.passed = {{6, "&1"}}; s.target = "/dev/fd/6"; },
            0, "",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "d.out")), kResults + Table()); },
            {"--results"}},
        // The program's own descriptors are not the user's to name: the
        // image's file being made is not written into.
        WriteCase{"a_descriptor_of_the_programs_own", false, -1,
            [](Scratch& s) { s.target = "/dev/fd/4"; },
            1, "grafici: Cannot create file \"/dev/fd/4\". Bad file descriptor.\n",
            [](const Scratch& s, const ProgramRun&) { ExpectOnly(s, {}); },
            {"--export", "{dir}/x.svg"}},
        WriteCase{"a_descriptor_the_shell_passed", false, -1,
            [](Scratch& s) { s.passed = {{5, In(s, "passed.csv")}}; s.target = "/dev/fd/5"; },
            0, "",
            [](const Scratch& s, const ProgramRun&) { ExpectTable(s, "passed.csv"); ExpectOnly(s, {"passed.csv"}); }},
        // A file that would grow past the user's limit: the write's error,
        // not the signal's end, and nothing of it left.
        WriteCase{"new_file_beyond_the_size_limit", false, -1,
            [](Scratch& s) { s.fileSizeLimit = 8192; s.target = In(s, "lim.csv"); },
            1, "grafici: Cannot write file \"{target}\". File too large.\n",
            [](const Scratch& s, const ProgramRun&) { ExpectOnly(s, {}); }},
        WriteCase{"old_file_beyond_the_size_limit", false, -1,
            [](Scratch& s) { s.fileSizeLimit = 8192; s.target = In(s, "lim.csv"); std::ofstream(s.target) << "old\n"; },
            1, "grafici: Cannot write file \"{target}\". File too large.\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(s.target), "old\n"); ExpectOnly(s, {"lim.csv"}); }},
        WriteCase{"standard_output_beyond_the_size_limit", false, -1,
            [](Scratch& s) { s.fileSizeLimit = 8192; s.stdoutPath = In(s, "out.csv"); std::ofstream(s.stdoutPath) << ""; s.target = "-"; },
            1, "grafici: Cannot write to the standard output. File too large.\n",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(In(s, "out.csv")), ""); }},
        // The longest path the system takes is not made longer.
        WriteCase{"path_of_4092_bytes", false, -1,
            [](Scratch& s) { s.target = LongPath(s.dir, 4092); ASSERT_EQ(s.target.size(), 4092u); },
            0, "",
            [](const Scratch& s, const ProgramRun&) { EXPECT_EQ(Read(s.target), Table()); }},
        WriteCase{"new_file_in_a_folder_the_user_may_not_write", true, kAnotherUser,
            [](Scratch& s) { mkdir(In(s, "locked").c_str(), 0755); s.target = In(s, "locked") + "/new.csv"; },
            1, kRefused,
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
    EXPECT_EQ(run.err, "grafici: Cannot write to the standard output. No space left on device.\n") << option;
  }
}

#if defined(__x86_64__)  // (the system call's registers are x86_64's)
// The program is stopped at its first write to a file of its own (the
// table), sent SIGTERM and let go: it ends by the signal, and neither the
// old file nor the folder shows anything of the write.
TEST(Interrupted, ATerminationSignalWhileWritingLeavesNoTemporaryFile) {
  QTemporaryDir temporary;
  const std::string dir = QFile::encodeName(temporary.path()).toStdString(), target = dir + "/t.csv";
  std::ofstream(target) << "old\n";
  std::vector<std::string> environment = Environment();
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = GRAFICI_PROGRAM, table = "--table", path = target;
  char* argv[] = {program.data(), table.data(), path.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "stopped at its start";
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  bool inWrite = false;
  for (int deliver = 0; !inWrite;) {
    ASSERT_EQ(ptrace(PTRACE_SYSCALL, child, nullptr, deliver), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "ended before it wrote the table";
    deliver = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    if (deliver != 0) continue;
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    // At the entry of write(2) (the result not yet there) to a file that
    // is not a standard stream.
    inWrite = registers.orig_rax == SYS_write && registers.rax == static_cast<unsigned long long>(-ENOSYS) &&
              registers.rdi > 2;
  }
  kill(child, SIGTERM);
  ptrace(PTRACE_DETACH, child, nullptr, 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(Read(target), "old\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"t.csv"});
}

// The program's run on three outputs that hold "old\n" (a table, an image
// and a sound), sent SIGHUP at the `at`-th system call from its first write
// to a file of its own (every step of making the outputs and of putting
// them in place), or never when `at` is negative. The number of system
// calls it made from that first write.
int RunSignalledAt(const std::string& dir, int at) {
  for (const char* name : {"t.csv", "e.svg", "s.wav"}) std::ofstream(dir + "/" + name) << "old\n";
  std::vector<std::string> environment = Environment();
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments{GRAFICI_PROGRAM, "--table", dir + "/t.csv", "--export",
                                     dir + "/e.svg",  "--sound", dir + "/s.wav"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int counted = -1;  // system calls since the first write to a file of its own
  for (int deliver = 0;;) {
    if (ptrace(PTRACE_SYSCALL, child, nullptr, deliver) != 0 || waitpid(child, &status, 0) != child ||
        !WIFSTOPPED(status))
      break;
    deliver = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    if (deliver != 0) continue;
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    if (registers.rax != static_cast<unsigned long long>(-ENOSYS)) continue;  // (a call's exit)
    if (counted < 0 && registers.orig_rax == SYS_write && registers.rdi > 2) counted = 0;
    if (counted >= 0 && counted++ == at) {
      kill(child, SIGHUP);
      ptrace(PTRACE_DETACH, child, nullptr, 0);
      waitpid(child, &status, 0);
      return counted;
    }
  }
  return counted;
}

// A termination signal at any step of making and putting in place several
// outputs leaves them all old or all new, and no other name.
TEST(Interrupted, ASignalAtAnyStepLeavesTheOutputsAllOldOrAllNew) {
  QTemporaryDir temporary;
  const std::string dir = QFile::encodeName(temporary.path()).toStdString();
  const int steps = RunSignalledAt(dir, -1);
  ASSERT_GT(steps, 3);
  std::vector<std::string> fresh;
  for (const char* name : {"t.csv", "e.svg", "s.wav"}) fresh.push_back(Read(dir + "/" + name));
  for (int at = 0; at < steps; ++at) {
    RunSignalledAt(dir, at);
    int renewed = 0, i = 0;
    for (const char* name : {"t.csv", "e.svg", "s.wav"}) {
      const std::string now = Read(dir + "/" + name);
      EXPECT_TRUE(now == "old\n" || now == fresh[i]) << name << " half written at step " << at;
      renewed += now == fresh[i++];
    }
    EXPECT_TRUE(renewed == 0 || renewed == 3) << renewed << " of 3 new after SIGHUP at step " << at << " of " << steps;
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++names;
    EXPECT_EQ(names, 3u) << "at step " << at;
  }
}

#endif  // x86_64: the tests that read a stopped program's registers

}  // namespace
