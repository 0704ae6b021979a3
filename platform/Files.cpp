// What outputs do alike on every system; FilesPosix.cpp and
// FilesWindows.cpp put a single file in place as each system allows.
#include "platform/Files.h"

#include <utility>

namespace platform {

OutputFile::OutputFile(std::string path, std::string contents, Patience patience)
    : path_(std::move(path)), contents_(std::move(contents)), patience_(patience) {
  try {
    Prepare();
  } catch (...) {
    Discard();
    throw;
  }
}

OutputFile::~OutputFile() { Discard(); }

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      contents_(std::move(other.contents_)),
      patience_(other.patience_),
      way_(other.way_),
      stream_(other.stream_),
      target_(std::exchange(other.target_, -1)),
      folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)),
      file_(std::exchange(other.file_, -1)),
      temporary_(std::exchange(other.temporary_, {})),
      slot_(std::exchange(other.slot_, -1)) {}

void SaveFile(const std::string& path, std::string_view contents, Patience patience) {
  OutputFile(path, std::string(contents), patience).Commit();
}

OutputFiles::OutputFiles(std::vector<std::pair<std::string, std::string>>&& outputs) {
  files_.reserve(outputs.size());
  for (auto& [path, contents] : outputs) files_.emplace_back(std::move(path), std::move(contents));
}

void OutputFiles::Commit() {
  // In order: into pipes, FIFOs and devices; into regular files in place;
  // then the files made beside theirs, put in place.
  std::vector<int> order;
  for (const OutputFile& file : files_) order.push_back(!file.InPlace() ? 2 : file.IntoRegularFile() ? 1 : 0);
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (order[i] == 0) files_[i].Commit();
  const TerminationHeld held;
  for (int step : {1, 2})
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (order[i] == step) files_[i].Commit();
}

}  // namespace platform
