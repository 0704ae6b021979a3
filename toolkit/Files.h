// Writing output files without harm: a regular file is written whole or
// not at all; what is not a regular file (a device, a FIFO, a socket, the
// standard output under another name) is written in place, as a shell's
// '>' writes it, and never replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// One output, made in full before it is put in place. A regular file, or a
// name that does not exist yet, is written to a temporary file beside it
// (with the old file's permissions), which Commit() renames over it; where
// that is not possible but the target itself is writable (a folder the
// user may not write to, someone else's file in a sticky folder), and for
// every target that is not a regular file, Commit() opens the target and
// writes it in place. A symbolic link is followed, never replaced.
//
// Failures throw rt::Failure naming the file and the reason, in English
// ("Cannot create file "<path>". <reason>", "Cannot write file ..."), the
// path marked as the user's text.
class OutputFile {
 public:
  // Prepares the output: for a file replaced whole, the temporary is made
  // and written here.
  OutputFile(std::string path, std::string contents);
  // Removes the temporary of an output that was not put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;

  // Puts the output in place.
  void Commit();

  // Written in place by Commit() (not through a temporary file).
  bool InPlace() const { return temporary_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;       // as the user gave it
  std::string target_;     // the file a rename replaces: `path_` with its links followed
  std::string temporary_;  // beside `target_`; empty when written in place
  std::string contents_;   // for writing in place
};

// Writes one file (see OutputFile).
void SaveFile(const std::string& path, std::string_view contents);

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

// Two names that stand for the same file (through links, "." and "..").
bool SameFile(const std::string& first, const std::string& second);

}  // namespace toolkit
