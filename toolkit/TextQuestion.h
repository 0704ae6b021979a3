// Asking the user for a line of text (the x to go to), in a box of its
// own. The answer is handed to a continuation, once the user closes the
// box, as an event handler: a failure in it is the command's.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace toolkit {

struct TextRequest {
  std::string Caption;  // the box's title
  std::string Prompt;   // beside the line to type in
  std::string Text;     // the line's text at first, all of it selected
};

// The text given (OK or Enter), or none (Annulla or Escape).
using TextAnswer = std::function<void(std::optional<std::string> text)>;

// Answers a request; tests replace it.
using TextAsker = std::function<void(const TextRequest& request, TextAnswer answer)>;

// Replaces the asker; an empty one restores the box.
void SetTextAsker(TextAsker asker);

// By default a modal box with the prompt, the line, OK and Annulla; the
// other windows disabled while it is up.
void AskText(const TextRequest& request, TextAnswer answer);

}  // namespace toolkit
