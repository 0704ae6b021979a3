/*
 * Starts the run-time and Qt, owns the forms, and runs the event loop until it is told to quit.
 * Settings are read once at start-up and again by an event filter on the application object. Forms
 * are destroyed when the loop ends, or at the latest in the destructor, and the callers' pointers
 * to them are then set to null.
 */
#include "toolkit/TApplication.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QStyleFactory>

#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/TForm.h"

namespace toolkit {

TApplication* Application = nullptr;

// Reads the settings again when the system announces that they changed.
class TApplication::SettingsWatcher : public QObject {
 public:
  explicit SettingsWatcher(TApplication& application) : application_(application) {
    application_.app_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter on the application object sees the events of other objects too, so the check on
    // `watched` keeps one change from being read many times.
    if (watched == application_.app_.get() && event->type() == QEvent::LocaleChange) application_.ReadSettings();
    return QObject::eventFilter(watched, event);
  }

 private:
  TApplication& application_;
};

// "/opt/MyTool.v2.bin" gives "Mytool"; a name that starts with a full stop gives an empty title.
std::string ApplicationTitle(const std::string& programPath) {
  QString name = QFileInfo(QString::fromStdString(programPath)).fileName();
  const qsizetype stop = name.indexOf(QLatin1Char('.'));
  if (stop >= 0) name.truncate(stop);
  if (name.isEmpty()) return {};
  // The first character as written, whole (a surrogate pair stays together).
  const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return (name.left(first) + name.mid(first).toLower()).toStdString();
}

TApplication::TApplication(int& argc, char** argv) {
  rt::InitNumericEnvironment();
  app_ = std::make_unique<QApplication>(argc, argv);
  // The window system's start-up may have touched the control word.
  rt::InitNumericEnvironment();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Qt knows the program's path only once the application object exists.
  title_ = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  ReadSettings();
  watcher_ = std::make_unique<SettingsWatcher>(*this);
  Application = this;
}

TApplication::~TApplication() {
  // Forms go first, while the Qt application that their widgets need is still alive.
  DestroyForms();
  watcher_.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  forms_.push_back(std::move(form));
  if (created.StartsVisible()) created.Show();
}

int TApplication::Run() {
  const int code = QApplication::exec();
  DestroyForms();
  return code;
}

void TApplication::DestroyForms() {
  forms_.clear();
  // These write null through references to the callers' pointer variables, which must therefore
  // still exist.
  for (const auto& forget : forget_) forget();
  forget_.clear();
}

// The request is queued: the loop ends when it reaches it, with exit code 0.
void TApplication::Terminate() {
  // Being queued, the quit lets the handler that asked for it finish first.
  QMetaObject::invokeMethod(
      app_.get(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::ReadSettings() { decimalSeparator_ = rt::SystemDecimalSeparator(); }

std::string DecimalSeparator() { return Application ? Application->DecimalSeparator() : std::string("."); }

}  // namespace toolkit
