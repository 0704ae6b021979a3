#include "toolkit/FileDialog.h"

#include "toolkit/Side.h"

namespace toolkit {
namespace {

SaveFileChooser& Chooser() {
  static SaveFileChooser chooser = ShowSaveDialog;
  return chooser;
}

ReplaceConfirmer& Confirmer() {
  static ReplaceConfirmer confirmer = AskReplaceBox;
  return confirmer;
}

}  // namespace

void SetSaveFileChooser(SaveFileChooser chooser) {
  Chooser() = chooser ? std::move(chooser) : SaveFileChooser(ShowSaveDialog);
}

std::optional<FileChoice> AskSaveFile(const SaveRequest& request) { return Chooser()(request); }

void SetReplaceConfirmer(ReplaceConfirmer confirmer) {
  Confirmer() = confirmer ? std::move(confirmer) : ReplaceConfirmer(AskReplaceBox);
}

bool ConfirmReplace(const std::string& caption, const std::string& path) { return Confirmer()(caption, path); }

}  // namespace toolkit
