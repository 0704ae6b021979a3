// The application over Qt: a QApplication (WindowSystem.cpp connects,
// saying in one line why it cannot), Qt's own texts in Italian, the
// settings watched, a window destroyed from outside.
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/SettingsWatcher.h"
#include "toolkit/qt/WindowSystem.h"
#include "toolkit/qt/WindowWatcher.h"

namespace toolkit {

struct TApplication::Native {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QTranslator> translator;  // goes before the application
  std::unique_ptr<SettingsWatcher> watcher;
  std::unique_ptr<WindowWatcher> windowWatcher;
};
template struct SidePartEnd<TApplication::Native>;
template SidePart<TApplication::Native> NewSidePart<TApplication::Native>();

std::string ApplicationSide::LowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

void ApplicationSide::Open(TApplication& app, int& argc, char** argv, const NoWindowLine& noWindow,
                           const std::string& desktopEntry) {
  TApplication::Native& native = *app.native_;
  native.app = ConnectToWindowSystem(argc, argv, noWindow);
  if (!desktopEntry.empty()) QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
  QCoreApplication::setApplicationName(QString::fromStdString(app.Title()));
  // Qt's own texts (the edit boxes' menu, the file and print dialogs) in
  // Italian like the rest of the window, whatever the locale. None of them
  // is needed before the window is up, so they are loaded once the event
  // loop runs.
  native.translator = std::make_unique<QTranslator>();
  QMetaObject::invokeMethod(
      native.app.get(),
      [&native] {
        if (native.translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
          QCoreApplication::installTranslator(native.translator.get());
      },
      Qt::QueuedConnection);
  QAccessible::installFactory(&ToolkitAccessible);
  native.watcher = std::make_unique<SettingsWatcher>(native.app.get(), [&app] { app.SettingsChanged(); });
  native.windowWatcher = std::make_unique<WindowWatcher>(
      [&app](WId window) {
        for (const auto& form : app.forms_)
          if (WindowOf(*form)->internalWinId() == window) return true;
        return false;
      },
      [&app] { app.Terminate(); });
  native.app->installNativeEventFilter(native.windowWatcher.get());
}

void ApplicationSide::Close(TApplication& app) {
  TApplication::Native& native = *app.native_;
  QAccessible::removeFactory(&ToolkitAccessible);
  if (native.translator) QCoreApplication::removeTranslator(native.translator.get());
  native.app->removeNativeEventFilter(native.windowWatcher.get());
  native.watcher.reset();
}

void ApplicationSide::RunLoop(TApplication&) { QApplication::exec(); }

void ApplicationSide::Quit(TApplication& app) {
  QMetaObject::invokeMethod(
      app.native_->app.get(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void ApplicationSide::Post(TApplication& app, std::function<void()> handler) {
  QMetaObject::invokeMethod(app.native_->app.get(), std::move(handler), Qt::QueuedConnection);
}

}  // namespace toolkit
