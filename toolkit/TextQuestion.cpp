/*
 * Routes a text question to a replaceable asker or, when that is empty, to the side's own box;
 * either way the answer runs inside Dispatch.
 */
#include "toolkit/TextQuestion.h"

#include <utility>

#include "toolkit/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {
namespace {

// The tests' asker; none: the side's box.
TextAsker& Asker() {
  // Built at the first call, so SetTextAsker works even during static initialisation.
  static TextAsker asker;
  return asker;
}

}  // namespace

void SetTextAsker(TextAsker asker) { Asker() = std::move(asker); }

void AskText(const TextRequest& request, TextAnswer answer) {
  TextAnswer handler = [answer = std::move(answer)](std::optional<std::string> text) {
    Dispatch([&] { answer(std::move(text)); });
  };
  if (Asker())
    Asker()(request, std::move(handler));
  else
    ShowTextBox(request, handler);
}

}  // namespace toolkit
