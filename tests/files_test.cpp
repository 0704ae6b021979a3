// Outputs as the toolkit writes them, without a program around them: what
// a name stands for, and how long a window's output waits for a reader.
#include "platform/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/Failure.h"

namespace {

using platform::Patience;

// A scratch folder, removed with what it holds.
class Scratch {
 public:
  Scratch() {
    char name[] = "/tmp/grafici-files-XXXXXX";
    dir_ = mkdtemp(name);
  }
  ~Scratch() { std::filesystem::remove_all(dir_); }
  std::string operator/(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// A FIFO in `scratch` and, if `reader`, a read end that the test holds
// open without reading (-1 without one).
std::pair<std::string, int> Fifo(const Scratch& scratch, bool reader) {
  const std::string fifo = scratch / "pipe.csv";
  if (mkfifo(fifo.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << fifo;
  return {fifo, reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1};
}

std::string FailureOf(const std::string& path, const std::string& contents, Patience patience) {
  try {
    platform::SaveFile(path, contents, patience);
  } catch (const rt::Failure& failure) {
    return failure.Message();
  }
  return "";
}

struct NamedCase {
  friend void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::string path;
  std::optional<int> fd;
};

class OpenFileNamed : public ::testing::TestWithParam<NamedCase> {};

TEST_P(OpenFileNamed, IsFoundThroughTheNamesTheSystemGivesIt) {
  EXPECT_EQ(platform::OpenFileNamed(GetParam().path), GetParam().fd);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, OpenFileNamed,
    ::testing::Values(
        NamedCase{"dev_stdout", "/dev/stdout", 1},
        NamedCase{"dev_stderr", "/dev/stderr", 2},
        NamedCase{"dev_fd", "/dev/fd/2", 2},
        NamedCase{"proc_self", "/proc/self/fd/1", 1},
        NamedCase{"proc_thread_self", "/proc/thread-self/fd/1", 1},
        NamedCase{"not_a_number", "/proc/self/fd/x", std::nullopt},
        NamedCase{"another_file_in_proc", "/proc/self/fdinfo/1", std::nullopt},
        NamedCase{"a_device", "/dev/null", std::nullopt},
        NamedCase{"a_file", "/tmp/1", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(OpenFileNamed, FollowsALinkOfTheUsers) {
  Scratch scratch;
  ASSERT_EQ(symlink("/dev/stdout", (scratch / "out").c_str()), 0);
  EXPECT_EQ(platform::OpenFileNamed(scratch / "out"), 1);
}

// Links that lead nowhere yet still lead to the name they would make.
TEST(SameFile, FollowsDanglingLinks) {
  Scratch scratch;
  ASSERT_EQ(symlink("same.svg", (scratch / "link.csv").c_str()), 0);
  ASSERT_EQ(symlink(std::string(scratch / "same.svg").c_str(), (scratch / "absolute.csv").c_str()), 0);
  EXPECT_TRUE(platform::SameFile(scratch / "link.csv", scratch / "same.svg"));
  EXPECT_TRUE(platform::SameFile(scratch / "same.svg", scratch / "absolute.csv"));
  EXPECT_TRUE(platform::SameFile(scratch / "link.csv", scratch / "./absolute.csv"));
  EXPECT_FALSE(platform::SameFile(scratch / "link.csv", scratch / "other.svg"));
}

// A window does not wait for a FIFO's reader: none is a failure at once.
TEST(WindowPatience, AFifoThatNoOneReadsFailsAtOnce) {
  Scratch scratch;
  const std::string fifo = Fifo(scratch, false).first;
  EXPECT_EQ(FailureOf(fifo, "x,y\n", Patience::Window), "Cannot create file \"" + fifo + "\". No one is reading it");
}

// A reader that opened the FIFO but takes nothing: once the pipe is full,
// the window gives up after kStallSeconds.
TEST(WindowPatience, AReaderThatTakesNothingIsGivenUp) {
  Scratch scratch;
  const auto [fifo, reader] = Fifo(scratch, true);
  ASSERT_GE(reader, 0);
  const std::string contents(4 << 20, 'x');  // far more than a pipe holds
  EXPECT_EQ(FailureOf(fifo, contents, Patience::Window),
            "Cannot write file \"" + fifo + "\". No one has read from it for 5 seconds");
  close(reader);
}

// The shell's patience: what the window refuses is written once read.
TEST(ShellPatience, AFifoIsWrittenWhenSomeoneReadsIt) {
  Scratch scratch;
  const auto [fifo, reader] = Fifo(scratch, true);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(FailureOf(fifo, "x,y\n", Patience::Shell), "");
  char got[8] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 4);
  EXPECT_EQ(std::string(got), "x,y\n");
  close(reader);
}

}  // namespace
