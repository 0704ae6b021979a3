/*
 * Runs the program around one QApplication: construction prepares the numeric environment, title
 * and settings, forms are then adopted and shown, and Run blocks in the event loop. Forms are
 * destroyed while the QApplication still exists, either when the loop ends or in the destructor,
 * because Qt widgets must not outlive it.
 */
#include "toolkit/Application.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QStyleFactory>

#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/Form.h"

namespace toolkit {

TApplication* Application = nullptr;

// Cuts the file name at its first dot and lowers all but the first character: "/bin/PROVA.x.exe"
// gives "Prova". A name that starts with a dot gives an empty title.
std::string ApplicationTitle(const std::string& programPath) {
  QString name = QFileInfo(QString::fromStdString(programPath)).fileName();
  name = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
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
  title_ = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  ReadSettings();
  app_->installEventFilter(this);
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  forms_.push_back(std::move(form));
  // The reference stays good after the move, since only the pointer changes hands, not the form.
  if (created.StartsVisible()) created.Show();
}

int TApplication::Run() {
  const int code = QApplication::exec();
  DestroyForms();
  return code;
}

// The callbacks run once the forms are gone. Both lists end empty, so the destructor's call after
// Run does nothing more.
void TApplication::DestroyForms() {
  forms_.clear();
  for (const auto& forget : forget_) forget();
  forget_.clear();
}

// The request is queued: the loop ends when it reaches it, with exit code 0.
void TApplication::Terminate() {
  QMetaObject::invokeMethod(app_.get(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::ReadSettings() { decimalSeparator_ = rt::SystemDecimalSeparator(); }

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application sees the events of other objects too, hence the test on `watched`.
  if (watched == app_.get() && event->type() == QEvent::LocaleChange) ReadSettings();
  return QObject::eventFilter(watched, event);
}

}  // namespace toolkit
