// What the application object does alike on every window system.
#include "toolkit/TApplication.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Module.h"
#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "runtime/Utf8.h"
#include "toolkit/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/Sound.h"
#include "toolkit/TForm.h"

namespace toolkit {

TApplication* Application = nullptr;

std::string ApplicationTitle(const std::string& programPath) {
  std::string name = platform::BaseName(programPath);
  name.resize(std::min(name.size(), name.find('.')));
  if (name.empty()) return {};
  std::size_t first = 0;  // the first character as written, whole
  rt::NextCharacter(name, first);
  return name.substr(0, first) + ApplicationSide::LowerCase(name.substr(first));
}

TApplication::TApplication(int& argc, char** argv, const NoWindowLine& noWindow, const std::string& desktopEntry)
    : native_(NewSidePart<Native>()), title_(ApplicationTitle(platform::ProgramFile())) {
  rt::InitNumericEnvironment();  // (Windows starts a program's x87 unit at 53 bits)
  ApplicationSide::Open(*this, argc, argv, noWindow, desktopEntry);
  // The window system's start-up may have touched the control word.
  rt::InitNumericEnvironment();
  SettingsChanged();
  UseEventLoop([this](std::function<void()> handler) { ApplicationSide::Post(*this, std::move(handler)); }, title_);
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  UseEventLoop({}, {});
  ApplicationSide::Close(*this);
  if (Application == this) Application = nullptr;
}

int TApplication::Run() {
  ApplicationSide::RunLoop(*this);
  DestroyForms();
  if (SoundOutputHeld()) EndHeldSoundOutput();
  return 0;
}

// The request is queued: the loop ends when it reaches it, with exit code 0.
void TApplication::Terminate() { ApplicationSide::Quit(*this); }

void TApplication::Queue(std::function<void()> handler) { QueueEvent(std::move(handler)); }

void TApplication::SettingsChanged() { decimalSeparator_ = rt::SystemDecimalSeparator(); }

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
