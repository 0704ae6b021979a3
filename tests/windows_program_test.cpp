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
  EXPECT_EQ(VersionString(block, L"ProductName"), L"grafici");
  EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"grafici.exe");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root query gives the fixed part of the block; the pointer leads into `block`, which must
  // outlive it.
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

}  // namespace
