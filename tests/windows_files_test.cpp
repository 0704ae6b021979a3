// Outputs on Windows, under wine: a regular file replaced whole and
// atomically, a device written into, a file of two names and a read-only
// one kept as they are, the outputs all or nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "runtime/Failure.h"
#include "runtime/WideText.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder of its own, made in SetUp and removed in TearDown, so that what
// an output leaves beside its target can be counted. The tests seed files with Write, run the
// toolkit's outputs on them, then compare contents through Read, names through Entries and error
// texts through FailureOf. The last test only checks error texts and needs no folder.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps simultaneous runs apart, the test's name keeps tests of one run apart.
    folder = fs::temp_directory_path() / ("grafici-" + std::to_string(GetCurrentProcessId()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code error;
    // Windows does not delete a file marked read-only, and one test leaves such a file, so the
    // attributes are reset before the removal.
    for (const auto& entry : fs::directory_iterator(folder, error))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder, error);
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  static std::string Read(const std::string& path) {
    // Text mode would turn "\r\n" into "\n" here and hide a change of line ends.
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  static void Write(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }
  // The names in the folder: no temporary is left behind.
  std::size_t Entries() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
  }
  // Gives an empty string when the work throws nothing, so a comparison with an expected message
  // also fails if no failure came. Other exceptions pass through to the test framework.
  static std::string FailureOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const rt::Failure& failure) {
      return failure.Message();
    }
    return {};
  }

  fs::path folder;
};

TEST_F(WindowsFiles, ANewFileAndAReplacedOneAreWrittenWholeAndLeaveNothingElse) {
  const std::string path = Path("valori.csv");
  platform::SaveFile(path, "x,y\n1,2\n");
  EXPECT_EQ(Read(path), "x,y\n1,2\n");
  platform::OutputFile replacing(path, "new\r\n");
  EXPECT_FALSE(replacing.InPlace());
  EXPECT_EQ(Read(path), "x,y\n1,2\n") << "the old contents until the commit";
  replacing.Commit();
  EXPECT_EQ(Read(path), "new\r\n") << "bytes as given, no line ends translated";
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsFiles, AHiddenFileKeepsItsAttributesWhenReplaced) {
  const std::string path = Path("hidden.csv");
  Write(path, "old");
  const std::wstring wide = fs::path(path).wstring();
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN));
  platform::SaveFile(path, "new");
  EXPECT_EQ(Read(path), "new");
  EXPECT_TRUE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(WindowsFiles, AReadOnlyFileIsRefusedAndKept) {
  const std::string path = Path("mine.csv");
  Write(path, "old");
  ASSERT_TRUE(SetFileAttributesW(fs::path(path).wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(FailureOf([&] { platform::SaveFile(path, "new"); }),
            "Cannot create file \"" + path + "\". Permission denied");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsFiles, AFileOfTwoNamesIsWrittenInPlace) {
  const std::string path = Path("a.csv"), other = Path("b.csv");
  Write(path, "old");
  ASSERT_TRUE(CreateHardLinkW(fs::path(other).wstring().c_str(), fs::path(path).wstring().c_str(), nullptr));
  platform::OutputFile output(path, "new");
  EXPECT_TRUE(output.InPlace());
  output.Commit();
  EXPECT_EQ(Read(other), "new") << "both names still one file";
}

TEST_F(WindowsFiles, DevicesAreWrittenIntoNeverReplaced) {
  for (const char* device : {"NUL", "nul.csv", "C:\\NUL"}) {
    platform::OutputFile output(device, "x,y\n");
    EXPECT_TRUE(output.InPlace()) << device;
    output.Commit();
  }
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(WindowsFiles, OutputsAreAllOrNothing) {
  const std::string first = Path("first.csv"), second = Path("missing\\second.png");
  EXPECT_EQ(FailureOf([&] {
              platform::OutputFiles({{first, "1"}, {second, "2"}}).Commit();
            }),
            "Cannot create file \"" + second + "\". No such file or directory");
  EXPECT_EQ(Entries(), 0u) << "the first output is not left behind";
}

TEST_F(WindowsFiles, NamesOfOneFileAreTheSame) {
  const std::string path = Path("Plot.svg");
  EXPECT_TRUE(platform::SameFile(path, Path("plot.SVG"))) << "neither exists; Windows names ignore case";
  Write(path, "");
  EXPECT_TRUE(platform::SameFile(path, (folder / "." / "PLOT.svg").string()));
  EXPECT_FALSE(platform::SameFile(path, Path("other.svg")));
}

// Names relative to the current folder, written again and again: the
// system's calls are given full names (some take a bare name for a folder).
TEST_F(WindowsFiles, RelativeNamesAreWrittenAgain) {
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.wstring().c_str()));
  fs::create_directories(folder / "sub");
  std::vector<std::string> failures;
  for (const char* name : {"a.csv", "./b.csv", "sub/d.csv", "sub\\e.csv"})
    for (const char* contents : {"1", "2"})
      if (const std::string failure = FailureOf([&] { platform::SaveFile(name, contents); }); !failure.empty())
        failures.push_back(failure);
  SetCurrentDirectoryW(before);
  EXPECT_EQ(failures, std::vector<std::string>{});
  EXPECT_EQ(Read(Path("a.csv")), "2");
  EXPECT_EQ(Read(Path("sub\\d.csv")), "2");
  EXPECT_EQ(Entries(), 3u) << "a.csv, b.csv and sub, nothing else";
}

// The longest names a folder takes: the temporary beside them is not
// longer.
TEST_F(WindowsFiles, NamesOfUpTo255CharactersAreWrittenAndReplaced) {
  for (const std::size_t length : {243u, 250u, 255u}) {
    const std::string path = Path(std::string(length - 4, 'n') + ".csv");
    EXPECT_EQ(FailureOf([&] { platform::SaveFile(path, "old"); }), "") << length;
    EXPECT_EQ(FailureOf([&] { platform::SaveFile(path, "new"); }), "") << length;
    EXPECT_EQ(Read(path), "new") << length;
  }
  EXPECT_EQ(Entries(), 3u);
}

// One file, however it is named: with the prefix that turns off the
// system's parsing, and names longer than any fixed buffer.
TEST_F(WindowsFiles, NamesOfOneFileAreTheSameWithThePrefixAndAtAnyLength) {
  const std::string plain = Path("y.svg");
  EXPECT_TRUE(platform::SameFile("\\\\?\\" + plain, plain));
  const std::string longer = Path(std::string(1040, 'd') + "\\y.svg");
  EXPECT_TRUE(platform::SameFile(longer, longer));
  EXPECT_FALSE(platform::SameFile(longer, longer + "x"));
}

// A name with a surrogate without its pair, which Windows allows (wine
// does not): written under that very name, or refused and said so; never
// under another name, and not the name of another such.
TEST_F(WindowsFiles, AnUnpairedSurrogateStaysInTheName) {
  const std::wstring wide = folder.wstring() + L"\\a\xD800.csv";
  const std::string path = rt::Utf8Text(wide);
  const std::string failure = FailureOf([&] { platform::SaveFile(path, "x"); });
  if (failure.empty())
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES) << "under its own name";
  else
    EXPECT_EQ(failure.rfind("Cannot create file \"" + path + "\". ", 0), 0u) << failure;
  EXPECT_EQ(Entries(), failure.empty() ? 1u : 0u) << "nothing under another name";
  EXPECT_FALSE(platform::SameFile(rt::Utf8Text(folder.wstring() + L"\\b\xD800.svg"),
                                  rt::Utf8Text(folder.wstring() + L"\\b\xD801.svg")));
}

// The file an open descriptor (the standard output sent to a file) is,
// by its name.
TEST_F(WindowsFiles, AnOpenFileIsKnownByItsName) {
  const std::string path = Path("out.svg");
  Write(path, "");
  const int fd = _wopen(fs::path(path).wstring().c_str(), _O_WRONLY | _O_BINARY);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(platform::NamesOpenFile(fd, path));
  EXPECT_TRUE(platform::NamesOpenFile(fd, (folder / "." / "OUT.svg").string()));
  EXPECT_FALSE(platform::NamesOpenFile(fd, Path("other.svg")));
  _close(fd);
}

// What the system knows of a failure is said as such: a file that another
// program holds open without sharing it (as spreadsheets hold theirs), a
// name longer than a folder takes. Nothing is left of the write.
TEST_F(WindowsFiles, AFileInUseAndANameTooLongAreSaidSo) {
  const std::string held = Path("held.csv");
  Write(held, "old");
  const HANDLE handle = CreateFileW(fs::path(held).wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FailureOf([&] { platform::SaveFile(held, "new"); }),
            "Cannot create file \"" + held + "\". The file is in use by another program");
  CloseHandle(handle);
  EXPECT_EQ(Read(held), "old");
  const std::string tooLong = Path(std::string(252, 'n') + ".csv");
  EXPECT_EQ(FailureOf([&] { platform::SaveFile(tooLong, "new"); }),
            "Cannot create file \"" + tooLong + "\". File name too long");
  for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(entry.path().filename(), "held.csv");
}

TEST(WindowsErrors, AreSaidAsOnTheOtherSystems) {
  EXPECT_EQ(platform::ErrorReason(ENOSPC), "No space left on device");
  EXPECT_EQ(platform::ErrorReason(ENOENT), "No such file or directory");
  EXPECT_EQ(platform::ErrorReason(EBADF), "Bad file descriptor");
}

}  // namespace
