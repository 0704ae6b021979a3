// What the application object does alike on every window system.
#include "toolkit/TApplication.h"

#include <algorithm>

#include "platform/Files.h"
#include "runtime/Utf8.h"
#include "toolkit/Sound.h"
#include "toolkit/TForm.h"

namespace toolkit {

std::string ApplicationTitle(const std::string& programPath) {
  std::string name = platform::BaseName(programPath);
  name.resize(std::min(name.size(), name.find('.')));
  if (name.empty()) return {};
  std::size_t first = 0;  // the first character as written, whole
  rt::NextCharacter(name, first);
  return name.substr(0, first) + LowerCase(name.substr(first));
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  forms_.push_back(std::move(form));
  if (created.StartsVisible()) created.Show();
}

void TApplication::DestroyForms() {
  EndSoundReports();
  forms_.clear();
  for (const auto& forget : forget_) forget();
  forget_.clear();
}

std::string DecimalSeparator() { return Application ? Application->DecimalSeparator() : std::string("."); }

}  // namespace toolkit
