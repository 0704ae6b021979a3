#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/Failure.h"
#include "toolkit/Side.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/SettingsWatcher.h"
#include "toolkit/qt/WindowSystem.h"
#include "toolkit/qt/WindowWatcher.h"

namespace toolkit {

TApplication* Application = nullptr;

std::string LowerCase(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

struct TApplication::Native {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QTranslator> translator;  // goes before the application
  std::unique_ptr<SettingsWatcher> watcher;
  std::unique_ptr<WindowWatcher> windowWatcher;
};

TApplication::TApplication(int& argc, char** argv, const NoWindowLine& noWindow, const std::string& desktopEntry)
    : native_(std::make_unique<Native>()) {
  rt::InitNumericEnvironment();
  native_->app = ConnectToWindowSystem(argc, argv, noWindow);
  if (!desktopEntry.empty()) QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
  // The window system's start-up may have touched the control word.
  rt::InitNumericEnvironment();
  // Qt's own texts (the edit boxes' menu, the file and print dialogs) in
  // Italian like the rest of the window, whatever the locale. None of them
  // is needed before the window is up, so they are loaded once the event
  // loop runs.
  native_->translator = std::make_unique<QTranslator>();
  QMetaObject::invokeMethod(
      native_->app.get(),
      [this] {
        if (native_->translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
          QCoreApplication::installTranslator(native_->translator.get());
      },
      Qt::QueuedConnection);
  QAccessible::installFactory(&ToolkitAccessible);
  title_ = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  ReadSettings();
  native_->watcher = std::make_unique<SettingsWatcher>(native_->app.get(), [this] { ReadSettings(); });
  native_->windowWatcher = std::make_unique<WindowWatcher>(
      [this](WId window) {
        for (const auto& form : forms_)
          if (WindowOf(*form)->internalWinId() == window) return true;
        return false;
      },
      [this] { Terminate(); });
  native_->app->installNativeEventFilter(native_->windowWatcher.get());
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  QAccessible::removeFactory(&ToolkitAccessible);
  if (native_->translator) QCoreApplication::removeTranslator(native_->translator.get());
  native_->app->removeNativeEventFilter(native_->windowWatcher.get());
  native_->watcher.reset();
  if (Application == this) Application = nullptr;
}

int TApplication::Run() {
  const int code = QApplication::exec();
  DestroyForms();
  return code;
}

// The request is queued: the loop ends when it reaches it, with exit code 0.
void TApplication::Terminate() {
  QMetaObject::invokeMethod(
      native_->app.get(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::Queue(std::function<void()> handler) {
  QMetaObject::invokeMethod(
      native_->app.get(), [handler = std::move(handler)] { Dispatch(handler); }, Qt::QueuedConnection);
}

void TApplication::ReadSettings() { decimalSeparator_ = rt::SystemDecimalSeparator(); }

}  // namespace toolkit
