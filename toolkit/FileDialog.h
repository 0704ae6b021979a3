// Asking the user where to save a file, and whether to replace one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Questions.h"

namespace toolkit {

// Answers a request; none when the user cancels. Tests replace it.
using SaveFileChooser = std::function<std::optional<FileChoice>(const SaveRequest& request)>;

// Replaces the chooser; an empty one restores the file dialog.
void SetSaveFileChooser(SaveFileChooser chooser);

// The choice, or none, to `answer` once the user has made it, as an event
// handler: by default the file dialog, which asks before replacing a file
// (answered before this returns, or later where the side cannot hold its
// caller: Side.h).
void AskSaveFile(const SaveRequest& request, std::function<void(std::optional<FileChoice> choice)> answer);

// Answers whether the existing file `path` may be replaced. Tests replace it.
using ReplaceConfirmer = std::function<bool(const std::string& caption, const std::string& path)>;

// Replaces the confirmer; an empty one restores the question box.
void SetReplaceConfirmer(ReplaceConfirmer confirmer);

// Asks, in a box captioned `caption`, the question the file dialog asks
// of a name typed that exists ("... esiste già. Vuoi sostituirlo?" in
// Italian); `answer` is told whether the user said yes, as AskSaveFile's.
void ConfirmReplace(const std::string& caption, const std::string& path, std::function<void(bool yes)> answer);

}  // namespace toolkit
