/*
 * Puts each save question to a replaceable function if one is set, else to the side's own window,
 * and passes either answer on through Dispatch, so a failure in the caller's `answer` is reported.
 */
#include "toolkit/FileDialog.h"

#include <utility>

#include "toolkit/Failure.h"
#include "toolkit/Side.h"

namespace toolkit {
namespace {

// The tests' chooser and confirmer; none: the side's dialog and box.
SaveFileChooser& Chooser() {
  static SaveFileChooser chooser;
  return chooser;
}

ReplaceConfirmer& Confirmer() {
  static ReplaceConfirmer confirmer;
  return confirmer;
}

}  // namespace

void SetSaveFileChooser(SaveFileChooser chooser) { Chooser() = std::move(chooser); }

void AskSaveFile(const SaveRequest& request, std::function<void(std::optional<FileChoice> choice)> answer) {
  // Owns `answer`, since the dialog may call this after AskSaveFile has returned.
  auto handler = [answer = std::move(answer)](std::optional<FileChoice> choice) {
    // While a failure report is up Dispatch drops the choice, and `answer` is not called.
    Dispatch([&] { answer(std::move(choice)); });
  };
  if (Chooser())
    handler(Chooser()(request));
  else
    ShowSaveDialog(request, handler);
}

void SetReplaceConfirmer(ReplaceConfirmer confirmer) { Confirmer() = std::move(confirmer); }

void ConfirmReplace(const std::string& caption, const std::string& path, std::function<void(bool yes)> answer) {
  auto handler = [answer = std::move(answer)](bool yes) { Dispatch([&] { answer(yes); }); };
  // The confirmer itself runs outside Dispatch: what it throws reaches ConfirmReplace's caller.
  if (Confirmer())
    handler(Confirmer()(caption, path));
  else
    ShowReplaceBox(caption, path, handler);
}

}  // namespace toolkit
