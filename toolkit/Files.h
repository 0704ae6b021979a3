// Writing output files as a shell's '>' would, without its risks: a file
// is replaced whole only when that changes nothing about it but its
// contents; everything else is written in place, as '>' writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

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

// One output, made in full before it is put in place. How it is put there:
// - A name for one of this process's open files (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N) is written into that file as it is open: at its
//   offset, appending if it appends.
// - A new file, or a regular file that the user may write, with one name,
//   whose owner, group, mode (set-ID bits too), ACLs and extended
//   attributes the new file can be given, is replaced whole: the contents
//   go to an unnamed file beside it, which gets those attributes and is
//   renamed over the old one only by Commit(). A file the user may not
//   write is refused ("Permission denied") as '>' refuses it.
// - Anything else (a device, a FIFO, a socket, a file with other names or
//   attributes that cannot be carried over, a file in a folder that
//   refuses new files) is opened, truncated and written in place by
//   Commit(), as '>' writes it.
// Symbolic links are followed, never replaced. No temporary name outlives
// the process: the contents are written with no name where the file
// system allows it, and a name given for the rename, or where it does
// not, is removed on SIGINT, SIGTERM, SIGHUP and SIGQUIT. Every name is
// used relative to its folder, so a path that the system accepts is not
// made too long.
//
// Failures throw rt::Failure naming the file and the reason, in English
// ("Cannot create file "<path>". <reason>", "Cannot write file ..."), the
// path marked as the user's text.
class OutputFile {
 public:
  // Prepares the output: a file replaced whole is written here.
  OutputFile(std::string path, std::string contents, Patience patience = Patience::Shell);
  // Forgets an output that was not put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;

  // Puts the output in place.
  void Commit();

  // Written in place by Commit() (not through a temporary file).
  bool InPlace() const { return way_ != Way::Replace; }
  const std::string& Path() const { return path_; }

 private:
  enum class Way { Replace, InPlace, Stream };

  void Prepare();
  void Discard() noexcept;
  void WriteInPlace();
  void WriteToStream();
  void Rename();

  std::string path_;      // as the user gave it
  std::string contents_;  // for writing in place
  Patience patience_;
  Way way_ = Way::InPlace;
  int stream_ = -1;        // Way::Stream: the open file that the path names
  int folder_ = -1;        // Way::Replace: the target's folder
  std::string name_;       // ... the target's name in it
  bool exists_ = false;    // ... whether the target exists
  int file_ = -1;          // ... the new contents, in a file with no name where the system has them
  std::string temporary_;  // ... or under this name in the folder
  int slot_ = -1;          // ... which a termination signal removes
};

// Writes one file (see OutputFile).
void SaveFile(const std::string& path, std::string_view contents, Patience patience = Patience::Shell);

// Several outputs, all or nothing: every output is made when the set is
// made, and put in place only by Commit(), those written in place first,
// so that a device that refuses its output (a full disk) leaves no other
// file behind. A set destroyed without Commit() leaves nothing.
class OutputFiles {
 public:
  // (path, contents) pairs; throws rt::Failure as OutputFile does.
  explicit OutputFiles(std::vector<std::pair<std::string, std::string>>&& outputs);
  void Commit();

 private:
  std::vector<OutputFile> files_;
};

// The file descriptor that `path` names, if it names one of this
// process's open files (/dev/stdout, /dev/fd/N, /proc/self/fd/N, through
// any links).
std::optional<int> OpenFileNamed(const std::string& path);

// Two names that stand for the same file, through links (dangling ones
// too), "." and "..".
bool SameFile(const std::string& first, const std::string& second);

// The reason for the system's error `error`, in the English of the
// messages whatever the locale ("No space left on device").
std::string ErrorReason(int error);

inline constexpr int kStandardOutput = 1, kStandardError = 2;

// Writes all of `contents` to the open file `fd`; false with errno set
// when it cannot. On Windows a console is written as UTF-16 text. A reader that went away is an error (EPIPE), not the
// end of the process.
bool WriteAll(int fd, std::string_view contents);

}  // namespace toolkit
