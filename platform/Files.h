// Writing output files as a shell's '>' would, without its risks: a file
// is replaced whole only when that changes nothing about it but its
// contents; everything else is written in place, as '>' writes it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How long an output that is not a regular file may wait for the other
// end (a FIFO's reader, a device).
enum class Patience {
  // As a shell waits: a FIFO is opened when someone reads it, and written
  // as fast as it is read.
  Shell,
  // A window must keep answering: a FIFO that no one reads is a failure at
  // once, and so is a reader that takes nothing for kStallSeconds.
  Window,
};
inline constexpr int kStallSeconds = 5;

// One output, made in full before it is put in place. The name is opened
// once, as a shell's '>' opens it: the system follows the links on the
// way with its own rules (a link or a file planted in a sticky folder by
// someone else is refused as the shell is refused), and every later step
// works on what was opened, never on the name again. Then:
// - A name for one of the files the program was started with (/dev/stdout,
//   /dev/fd/N, /proc/self/fd/N) is written into that file as it is open:
//   at its offset, appending if it appends. A name for a file the program
//   opened itself is "Bad file descriptor".
// - A new name gets a file made in full with no name, which Commit() links
//   under it; the name is never replaced (something that appeared there
//   meanwhile is written in place).
// - A regular file whose every attribute the program can see and carry
//   over (owner, group, mode with set-ID bits, extended attributes, ACLs
//   among them, the file's flags and project; only a process that may read
//   every extended attribute can see them all), that has one name and is
//   not reached through a link, is replaced whole: the new contents go to
//   an unnamed file beside it, which gets those attributes and is swapped
//   with the opened file by Commit(). A link is never replaced.
// - Anything else (a device, a FIFO, a socket, a file with other names, a
//   file reached through a link, one whose attributes the program cannot
//   know or carry) is written in place through what was opened, as '>'
//   writes it; a regular file gets its room first and no termination
//   signal ends the program in the middle of its write.
// A file the user may not write is refused ("Permission denied") as '>'
// refuses it. No temporary name outlives the process: where the file
// system has no unnamed files, the name given for a moment is removed on
// SIGINT, SIGTERM, SIGHUP and SIGQUIT. Every name is used relative to its
// folder, so a path that the system accepts is not made too long.
//
// Failures throw rt::Failure naming the file and the reason, in English
// ("Cannot create file "<path>". <reason>", "Cannot write file ..."), the
// path marked as the user's text.
class OutputFile {
 public:
  // Prepares the output: the target is opened, a file replaced whole or a
  // new one is written here.
  OutputFile(std::string path, std::string contents, Patience patience = Patience::Shell);
  // Forgets an output that was not put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;

  // Puts the output in place.
  void Commit();

  // Written in place by Commit(), where a write can still fail (not a
  // file made in full before).
  bool InPlace() const { return way_ == Way::InPlace || way_ == Way::Stream; }
  // Its commit goes to a regular file (not a pipe, a FIFO or a device,
  // which may keep it waiting for a reader).
  bool IntoRegularFile() const;
  const std::string& Path() const { return path_; }

 private:
  enum class Way { Stream, InPlace, Create, Replace };

  void Prepare();
  void PrepareNew();
  bool MakeNewFile();
  bool LinkNewFile();
  void ForgetNewFile() noexcept;
  void Discard() noexcept;
  void WriteInPlace();
  void WriteToStream();
  void Create();
  void Rename();

  std::string path_;      // as the user gave it
  std::string contents_;  // for writing in place
  Patience patience_;
  Way way_ = Way::InPlace;
  int stream_ = -1;        // Way::Stream: the open file that the path names
  int target_ = -1;        // the file the path names, as it was opened (-1: opened by Commit)
  int folder_ = -1;        // Way::Create and Way::Replace: the folder of the name
  std::string name_;       // ... the name in it
  int file_ = -1;          // ... the new contents, in a file with no name where the system has them
  std::string temporary_;  // ... or under this name in the folder
  int slot_ = -1;          // ... which a termination signal removes
};

// Writes one file (see OutputFile).
void SaveFile(const std::string& path, std::string_view contents, Patience patience = Patience::Shell);

// Several outputs, all or nothing: every output is made when the set is
// made, and put in place only by Commit(), those written in place first,
// so that a device that refuses its output (a full disk) leaves no other
// file behind. A set destroyed without Commit() leaves nothing. What goes
// to a pipe, a FIFO or a device comes first; from the first regular file
// to the last, a termination signal waits (TerminationHeld), so that it
// leaves them all old or all new.
class OutputFiles {
 public:
  // (path, contents) pairs; throws rt::Failure as OutputFile does.
  explicit OutputFiles(std::vector<std::pair<std::string, std::string>>&& outputs);
  void Commit();

 private:
  std::vector<OutputFile> files_;
};

// While one lives, a termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT)
// waits, and takes its course when the last one ends. (Windows ends no
// program halfway by such signals: nothing to hold there.)
class TerminationHeld {
 public:
  TerminationHeld();
  ~TerminationHeld();
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;

 private:
  std::unique_ptr<struct TerminationHold> hold_;
};

// The file descriptor that `path` names, if it names one of this
// process's open files (/dev/stdout, /dev/fd/N, /proc/self/fd/N, through
// any links).
std::optional<int> OpenFileNamed(const std::string& path);

// The name of `path` without its folders (after the last '/'; on Windows
// the last '/' or '\\').
std::string BaseName(const std::string& path);

// Two names that stand for the same file, through links (dangling ones
// too), "." and "..".
bool SameFile(const std::string& first, const std::string& second);
// `path` stands for the file that the open file `fd` is (the file the
// standard output was sent to, say).
bool NamesOpenFile(int fd, const std::string& path);
// The open files `first` and `second` are one file: one descriptor, or
// two that the shell opened for the same file (`5>x.csv 6>x.csv`).
bool SameOpenFile(int first, int second);
// ... and one opening of it, writing at one offset: one descriptor, or a
// descriptor and its duplicate (`6>&1`), so that what one writes follows
// what the other wrote.
bool SameOpening(int first, int second);

// The reason for the system's error `error`, in the English of the
// messages whatever the locale ("No space left on device").
std::string ErrorReason(int error);

inline constexpr int kStandardOutput = 1, kStandardError = 2;

// Writes all of `contents` to the open file `fd`; false with errno set
// when it cannot. On Windows a console is written as UTF-16 text. A
// reader that went away is an error (EPIPE), and a file that would grow
// past the user's limit on file sizes an error (EFBIG, with nothing
// written to a regular file), not the end of the process.
bool WriteAll(int fd, std::string_view contents);

}  // namespace platform
