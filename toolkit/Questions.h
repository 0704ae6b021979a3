// What the toolkit's boxes ask the user and what they answer: a file to
// save to, a line of text. Asked through FileDialog.h and TextQuestion.h;
// shown by a side's boxes (Side.h).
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

struct TextRequest {
  std::string Caption;  // the box's title
  std::string Prompt;   // beside the line to type in
  std::string Text;     // the line's text at first, all of it selected
};

// The text given (OK or Enter), or none (Annulla or Escape).
using TextAnswer = std::function<void(std::optional<std::string> text)>;

}  // namespace toolkit
