// Outputs on Windows: a regular file is replaced whole (written beside it
// under a temporary name, then ReplaceFileW, which keeps the old file's
// attributes and security, or MoveFileExW for a new name, never over a
// file made meanwhile); a device (NUL, CON, a COM port), a file with more
// than one name and a file the system will not replace so are written
// into, as a shell's '>' does. Names are UTF-8 here (WTF-8 where they hold
// a surrogate without its pair) and UTF-16 at the system, as full names.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <random>
#include <utility>

#include "platform/Files.h"
#include "runtime/Failure.h"
#include "runtime/WideText.h"

namespace platform {
namespace {

constexpr std::string_view kCannotCreate = "Cannot create file \"";
constexpr std::string_view kCannotWrite = "Cannot write file \"";

[[noreturn]] void FailFor(std::string_view what, const std::string& path, const std::string& reason) {
  std::string message(what);
  message += path;
  message += "\". ";
  message += reason;
  throw rt::Failure(std::move(message), what.size(), path.size());
}

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  FailFor(what, path, ErrorReason(error));
}

// errno for the system's error `error`.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
  }
}

// A name of `path` longer than a folder takes (255 UTF-16 units): the
// system says it is not found, or not a name, or too long.
bool NameTooLong(const std::string& path) {
  const std::wstring wide = rt::WideText(path);
  std::size_t start = 0;
  for (std::size_t cut; (cut = wide.find_first_of(L"\\/", start)) != std::wstring::npos; start = cut + 1)
    if (cut - start > 255) return true;
  return wide.size() - start > 255;
}

// The reason for the system's error `error` about `path`: what the other
// systems say where they say the same, else what Windows knows and they
// have no word for (a file that another program holds open).
std::string ReasonOf(DWORD error, const std::string& path) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return "The file is in use by another program";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
      if (NameTooLong(path)) return ErrorReason(ENAMETOOLONG);
      [[fallthrough]];
    default: return ErrorReason(ErrnoOf(error));
  }
}

// The reason for the C run-time's last failure to open `path`: the
// system's error it came from, where it keeps one.
std::string ReasonOfOpen(const std::string& path) {
  const int error = errno;
  const unsigned long system = _doserrno;
  return system != 0 ? ReasonOf(system, path) : ErrorReason(error);
}

// The file name part of `path` (after the last '\' or '/', and a drive's ':').
std::wstring NameOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return L".";
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

// A name that stands for a device wherever it is: CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9 (with any suffix, any case), CONIN$ and
// CONOUT$, or a path in the device namespace (\\.\...).
bool NamesDevice(const std::wstring& path) {
  if (path.starts_with(L"\\\\.\\") || path.starts_with(L"//./")) return true;
  std::wstring name = NameOf(path);
  name = name.substr(0, name.find(L'.'));
  while (!name.empty() && (name.back() == L' ')) name.pop_back();
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL" || name == L"CONIN$" || name == L"CONOUT$")
    return true;
  return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) && name[3] >= L'1' &&
         name[3] <= L'9';
}

// What the file at `path` is, opened without access: its identity, its
// attributes and how many names it has. False where it cannot be opened.
bool InformationOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information) {
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return known && disk;
}

// `path` as a full name, as the system completes it (the current folder
// and drive put in); as given where it cannot be completed.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);  // the size it needs, with its terminator
  }
}

// A full name as two names of one file compare: without the prefix that
// turns off the system's parsing ("\\?\C:\..." is "C:\...",
// "\\?\UNC\server\..." is "\\server\...").
std::wstring ComparableName(const std::wstring& path) {
  std::wstring full = FullPath(path);
  if (full.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + full.substr(8);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\??\\")) return full.substr(4);
  return full;
}

// A fresh name beside `target` (a full name), within the longest name a
// folder takes: at most 200 characters of the target's name, then a
// random suffix.
std::wstring TemporaryName(const std::wstring& target) {
  static std::mt19937_64 random{std::random_device{}()};
  wchar_t suffix[32];
  swprintf(suffix, 32, L".%08llx.tmp", static_cast<unsigned long long>(random() & 0xffffffffULL));
  return FolderOf(target) + L"\\" + NameOf(target).substr(0, 200) + suffix;
}

}  // namespace

std::string ErrorReason(int error) {
  switch (error) {  // as the other systems say it
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case ENOSPC: return "No space left on device";
    case EEXIST: return "File exists";
    case EISDIR: return "Is a directory";
    case EBADF: return "Bad file descriptor";
    case EPIPE: return "Broken pipe";
    case EINVAL: return "Invalid argument";
    case ENAMETOOLONG: return "File name too long";
    default: return std::strerror(error);
  }
}

bool WriteAll(int fd, std::string_view contents) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {  // a console shows UTF-16, whatever its code page
    const std::wstring wide = rt::WideText(contents);
    DWORD written = 0;
    if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) {
      errno = ErrnoOf(GetLastError());
      return false;
    }
    return true;
  }
  while (!contents.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1 << 20));
    if (!WriteFile(handle, contents.data(), chunk, &written, nullptr)) {
      const DWORD error = GetLastError();
      errno = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? EPIPE : ErrnoOf(error);
      return false;
    }
    contents.remove_prefix(written);
  }
  return true;
}

std::optional<int> OpenFileNamed(const std::string&) { return std::nullopt; }

void OutputFile::Prepare() {
  const std::wstring given = rt::WideText(path_);
  if (NamesDevice(given)) return;  // written into
  // The system's calls get the full name: some take a name without a
  // folder for a folder of its own.
  const std::wstring target = FullPath(given);
  BY_HANDLE_FILE_INFORMATION old{};
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) Fail(kCannotCreate, path_, EISDIR);
    // A file the user may not write is not written.
    if (attributes & FILE_ATTRIBUTE_READONLY) Fail(kCannotCreate, path_, EACCES);
    // Another name would keep the old contents.
    if (!InformationOf(target, old) || old.nNumberOfLinks != 1) return;
  }
  for (int attempt = 0; file_ < 0 && attempt < 100; ++attempt) {
    const std::wstring name = TemporaryName(target);
    file_ = _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (file_ >= 0) temporary_ = rt::Utf8Text(name);
    if (file_ < 0 && errno != EEXIST) break;
  }
  if (file_ < 0) {
    if (errno == EACCES && exists) return;  // a folder that takes no new file: written in place
    FailFor(kCannotCreate, path_, ReasonOfOpen(path_));
  }
  const bool written = WriteAll(file_, contents_) && _commit(file_) == 0;
  const int error = errno;
  _close(std::exchange(file_, -1));
  if (!written) Fail(kCannotWrite, path_, error);
  // The old file's hidden, system and indexing attributes, which
  // ReplaceFileW is to keep but not every implementation of it does.
  const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                            : 0;
  if (kept != 0) SetFileAttributesW(rt::WideText(temporary_).c_str(), kept);
  name_ = rt::Utf8Text(target);
  way_ = exists ? Way::Replace : Way::Create;
}

void OutputFile::ForgetNewFile() noexcept {
  if (file_ >= 0) _close(std::exchange(file_, -1));
  if (!temporary_.empty()) {
    DeleteFileW(rt::WideText(temporary_).c_str());
    temporary_.clear();
  }
}

void OutputFile::Discard() noexcept { ForgetNewFile(); }

// (devices and files of two names are written in place, and no signal
// ends the program halfway on Windows: the order alone matters here)
bool OutputFile::IntoRegularFile() const { return !InPlace(); }

struct TerminationHold {};
TerminationHeld::TerminationHeld() = default;
TerminationHeld::~TerminationHeld() = default;

void OutputFile::Commit() {
  switch (way_) {
    case Way::Stream:
    case Way::InPlace: return WriteInPlace();
    case Way::Create: return Create();
    case Way::Replace: return Rename();
  }
}

void OutputFile::WriteToStream() { WriteInPlace(); }

void OutputFile::WriteInPlace() {
  const std::wstring given = rt::WideText(path_);
  const int fd = _wopen((NamesDevice(given) ? given : FullPath(given)).c_str(),
                        _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) FailFor(kCannotCreate, path_, ReasonOfOpen(path_));
  if (!WriteAll(fd, contents_)) {
    const int error = errno;
    _close(fd);
    Fail(kCannotWrite, path_, error);
  }
  if (_close(fd) != 0) Fail(kCannotWrite, path_, errno);
}

// A new name: the new file moved there, never over a file made meanwhile
// (that one is written in place).
void OutputFile::Create() {
  const std::wstring target = rt::WideText(name_), temporary = rt::WideText(temporary_);
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    temporary_.clear();
    return;
  }
  const DWORD error = GetLastError();
  ForgetNewFile();
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
    FailFor(kCannotCreate, path_, ReasonOf(error, path_));
  WriteInPlace();
}

// The new file takes the old one's name with ReplaceFileW, which keeps
// the old file's attributes, security and other streams; where the system
// cannot replace it so, the old file is written in place, which keeps
// them too.
void OutputFile::Rename() {
  const std::wstring target = rt::WideText(name_), temporary = rt::WideText(temporary_);
  // A file another program holds open without sharing it cannot be
  // replaced: not tried (a replace that fails there can leave its own
  // temporary file behind); the write in place says why.
  const HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) {
    ForgetNewFile();
    return WriteInPlace();
  }
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    temporary_.clear();
    return;
  }
  const DWORD error = GetLastError();
  ForgetNewFile();
  if (error == ERROR_ACCESS_DENIED && (GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY))
    Fail(kCannotCreate, path_, EACCES);
  WriteInPlace();
}

std::string BaseName(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool SameFile(const std::string& first, const std::string& second) {
  const std::wstring a = rt::WideText(first), b = rt::WideText(second);
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  const bool firstExists = InformationOf(a, x), secondExists = InformationOf(b, y);
  if (firstExists || secondExists)
    return firstExists && secondExists && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
  // Neither exists yet: their full names, which Windows compares without case.
  const std::wstring fullA = ComparableName(a), fullB = ComparableName(b);
  return CompareStringOrdinal(fullA.c_str(), static_cast<int>(fullA.size()), fullB.c_str(),
                              static_cast<int>(fullB.size()), TRUE) == CSTR_EQUAL;
}

// The program names no open file but the standard output ("-").
bool SameOpenFile(int first, int second) { return first == second; }
bool SameOpening(int first, int second) { return first == second; }

bool NamesOpenFile(int fd, const std::string& path) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION open{}, named{};
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &open) || !InformationOf(rt::WideText(path), named))
    return false;
  return open.dwVolumeSerialNumber == named.dwVolumeSerialNumber && open.nFileIndexHigh == named.nFileIndexHigh &&
         open.nFileIndexLow == named.nFileIndexLow;
}

}  // namespace platform
