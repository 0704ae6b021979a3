// What the application object does alike on every window system.
#include "toolkit/TApplication.h"

#include "toolkit/TForm.h"

namespace toolkit {

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  forms_.push_back(std::move(form));
  if (created.StartsVisible()) created.Show();
}

void TApplication::DestroyForms() {
  forms_.clear();
  for (const auto& forget : forget_) forget();
  forget_.clear();
}

std::string DecimalSeparator() { return Application ? Application->DecimalSeparator() : std::string("."); }

}  // namespace toolkit
