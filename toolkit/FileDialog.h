// Asking the user where to save a file, and whether to replace one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

struct SaveRequest {
  std::string Caption;
  std::vector<std::string> Filters;  // "Immagine PNG (*.png)", ...
  std::string SuggestedName;
};

struct FileChoice {
  std::string Path;
  int Filter = 0;  // the filter chosen, as an index into the request's
};

// Answers a request; none when the user cancels. Tests replace it.
using SaveFileChooser = std::function<std::optional<FileChoice>(const SaveRequest& request)>;

// Replaces the chooser; an empty one restores the file dialog.
void SetSaveFileChooser(SaveFileChooser chooser);

// By default the file dialog, which asks before replacing a file.
std::optional<FileChoice> AskSaveFile(const SaveRequest& request);

// Answers whether the existing file `path` may be replaced. Tests replace it.
using ReplaceConfirmer = std::function<bool(const std::string& caption, const std::string& path)>;

// Replaces the confirmer; an empty one restores the question box.
void SetReplaceConfirmer(ReplaceConfirmer confirmer);

// Asks, in a box captioned `caption`, the question the file dialog asks
// of a name typed that exists ("... esiste già. Vuoi sostituirlo?" in
// Italian); true when the user says yes.
bool ConfirmReplace(const std::string& caption, const std::string& path);

}  // namespace toolkit
