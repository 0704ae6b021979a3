// The Windows program as Windows sees it: its version, the one of the
// project, and its manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Reads the resources of the built program without running it, and checks its version block,
// manifest and icons. The path comes from the build and is widened character by character, so it
// must be plain ASCII. The version is read through a buffer the test owns, the manifest and icons
// through a module loaded as data.
std::wstring Program() {
  const std::string path = GRAFICI_WINDOWS_PROGRAM;
  return std::wstring(path.begin(), path.end());
}

// A value of the version's Italian strings.
std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  // 0410 is the Italian language and 04B0 is 1200, the Unicode code page, both in hexadecimal.
  const std::wstring query = std::wstring(L"\\StringFileInfo\\041004B0\\") + name;
  if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return {};
  // The length counts the closing null: "grafici" comes as 8 and gives 7 characters. A length of 0
  // is kept from wrapping round.
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

TEST(WindowsProgram, CarriesTheProjectsVersion) {
  const DWORD size = GetFileVersionInfoSizeW(Program().c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(Program().c_str(), 0, size, block.data()));
  const std::string version = GRAFICI_VERSION;
  EXPECT_EQ(VersionString(block, L"FileVersion"), std::wstring(version.begin(), version.end()));
  EXPECT_EQ(VersionString(block, L"ProductName"), L"Grafici");
  EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"grafici.exe");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(WindowsProgram, AsksForUtf8LongPathsAndSharpScaling) {
  const HMODULE program = LoadLibraryExW(Program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  // Type 24 is RT_MANIFEST, and id 1 is the one Windows reads for a program.
  const HRSRC resource = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(resource, nullptr) << "no manifest";
  const char* text = static_cast<const char*>(LockResource(LoadResource(program, resource)));
  // A resource has no closing null, hence the explicit size; the copy is made before FreeLibrary
  // ends the mapping.
  const std::string manifest(text, SizeofResource(program, resource));
  FreeLibrary(program);
  EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos);
  EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
}

// The icon from 16 to 256 pixels: Windows picks the size it shows.
TEST(WindowsProgram, CarriesItsIconInEverySize) {
  const HMODULE program = LoadLibraryExW(Program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr) << "no icon";
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
  // The count follows two 16-bit fields, reserved and type, so it starts at byte 4.
  const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
  EXPECT_EQ(count, 8);
  for (const int size : {16, 32, 48, 256}) {
    // The result is the resource id of the best fitting image, not its position in the directory.
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0) << size;
    const HRSRC icon = FindResourceW(program, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
    ASSERT_NE(icon, nullptr) << size;
    const auto* png = static_cast<const unsigned char*>(LockResource(LoadResource(program, icon)));
    // A PNG holds its width big-endian at byte 16, after the 8-byte signature and the IHDR chunk's
    // length and type: bytes 0, 0, 1, 0 give 256.
    const unsigned width = png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19];
    EXPECT_EQ(width, static_cast<unsigned>(size)) << "the entry Windows picks for " << size << " pixels";
  }
  FreeLibrary(program);
}

// Runs the program with the command line `arguments` (UTF-16 as given,
// unpaired surrogates too) in `folder`, its output to NUL; its exit code.
DWORD RunIn(const std::wstring& folder, const std::wstring& arguments) {
  std::wstring line = L"\"" + Program() + L"\" " + arguments;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE nul =
      CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = start.hStdOutput = start.hStdError = nul;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &start, &process)) {
    CloseHandle(nul);
    return 255;
  }
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 255;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(nul);
  return code;
}

class WindowsNames : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    folder = std::wstring(temporary) + L"grafici-names-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(++made);
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  void TearDown() override {
    // The test's own names only: everything in the folder, then the folder.
    WIN32_FIND_DATAW found{};
    const HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (listing != INVALID_HANDLE_VALUE) {
      do DeleteFileW((folder + L"\\" + found.cFileName).c_str());
      while (FindNextFileW(listing, &found));
      FindClose(listing);
    }
    RemoveDirectoryW(folder.c_str());
  }
  bool Exists(const std::wstring& name) const {
    return GetFileAttributesW((folder + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  static inline int made = 0;
  std::wstring folder;
};

// A relative name, written a second time: the old file is replaced.
TEST_F(WindowsNames, ARelativeNameIsWrittenAgain) {
  for (const wchar_t* name : {L"a.csv", L"./a.csv", L"a.csv"})
    EXPECT_EQ(RunIn(folder, std::wstring(L"--table ") + name), 0u) << name;
}

// The same file by two names that only the prefix tells apart, or twice
// over 1,040 characters: a usage error, as on Linux.
TEST_F(WindowsNames, OneFileUnderTwoNamesIsAUsageError) {
  const std::wstring plain = folder + L"\\y.svg";
  EXPECT_EQ(RunIn(folder, L"--table \"\\\\?\\" + plain + L"\" --export \"" + plain + L"\""), 2u);
  const std::wstring longer = folder + L"\\" + std::wstring(1040, L'd') + L"\\y.svg";
  EXPECT_EQ(RunIn(folder, L"--table \"" + longer + L"\" --export \"" + longer + L"\""), 2u);
  EXPECT_FALSE(Exists(L"y.svg"));
}

// Names go to the system as they came, unpaired surrogates and all: the
// file under its own name where the system takes it (Windows does, wine
// does not), a failure where it does not; never under another name, and
// two such names are two files, not a usage error.
TEST_F(WindowsNames, UnpairedSurrogatesStayInTheNames) {
  const DWORD single = RunIn(folder, L"--table a\xD800.csv");
  EXPECT_TRUE(single == 0 ? Exists(L"a\xD800.csv") : single == 1) << single;
  EXPECT_FALSE(Exists(L"a\xFFFD.csv"));
  const DWORD pair = RunIn(folder, L"--table b\xD800.svg --export b\xD801.svg");
  EXPECT_TRUE(pair == 0 ? Exists(L"b\xD800.svg") && Exists(L"b\xD801.svg") : pair == 1) << pair;
  EXPECT_FALSE(Exists(L"b\xFFFD.svg"));
}

}  // namespace
