#include "toolkit/TextQuestion.h"

#include <utility>

#include "toolkit/Side.h"

namespace toolkit {
namespace {

TextAsker& Asker() {
  static TextAsker asker = ShowTextBox;
  return asker;
}

}  // namespace

void SetTextAsker(TextAsker asker) { Asker() = asker ? std::move(asker) : TextAsker(ShowTextBox); }

void AskText(const TextRequest& request, TextAnswer answer) { Asker()(request, std::move(answer)); }

}  // namespace toolkit
