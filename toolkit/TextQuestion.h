// Asking the user for a line of text (the x to go to), in a box of its
// own. The answer is handed to a continuation, once the user closes the
// box, as an event handler: a failure in it is the command's.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/Questions.h"

namespace toolkit {

// Answers a request; tests replace it.
using TextAsker = std::function<void(const TextRequest& request, TextAnswer answer)>;

// Replaces the asker; an empty one restores the box.
void SetTextAsker(TextAsker asker);

// By default a modal box with the prompt, the line, OK and Annulla; the
// other windows disabled while it is up.
void AskText(const TextRequest& request, TextAnswer answer);

}  // namespace toolkit
