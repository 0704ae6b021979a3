// The boxes and dialogs that each window system's side makes of its own,
// behind the toolkit's replaceable reporters and choosers (Failure.h,
// FileDialog.h).
#pragma once

#include <optional>
#include <string>

#include "toolkit/Failure.h"
#include "toolkit/FileDialog.h"

namespace toolkit {

// The modal failure box: the stop icon and OK, the other windows disabled
// while it is up, Ctrl+C copying its text; afterwards the focus returns
// to the control that had it.
void ShowFailureBox(const FailureReport& report);

// The system's save dialog, which asks before a name typed replaces a file.
std::optional<FileChoice> ShowSaveDialog(const SaveRequest& request);

// The question that dialog asks of an existing file, in a box of its own.
bool AskReplaceBox(const std::string& caption, const std::string& path);

}  // namespace toolkit
