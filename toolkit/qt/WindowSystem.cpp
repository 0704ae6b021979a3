#include "toolkit/qt/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <vector>

namespace toolkit {
namespace {

constexpr int kLeastDepth = 16;  // bits per pixel

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The platform Qt is asked for: "-platform NAME" on the command line, else
// QT_QPA_PLATFORM, without its options ("xcb:..."); empty for Qt's default.
std::string AskedPlatform(int argc, char** argv) {
  std::string platform = Environment("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "-platform") platform = argv[i + 1];
  return platform.substr(0, platform.find(':'));
}

bool NeedsDisplay(const std::string& platform) {
  return platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
}

std::string DisplayName() {
  const std::string display = Environment("DISPLAY");
  return display.empty() ? Environment("WAYLAND_DISPLAY") : display;
}

std::string Named(const std::string& platform) {
  return platform.empty() ? std::string("the default platform") : "the platform '" + platform + "'";
}

// Qt's own warnings ("QFont::setPointSizeF: Point size <= 0" where no
// fonts are configured) speak to whoever develops with Qt, not to the
// user: they are kept off the terminal unless asked for as Qt asks
// (QT_LOGGING_RULES, QT_LOGGING_CONF, QT_DEBUG_PLUGINS). A fatal one is
// still said, since the process ends on it.
bool QtMessagesAsked() {
  return !Environment("QT_LOGGING_RULES").empty() || !Environment("QT_LOGGING_CONF").empty() ||
         !Environment("QT_DEBUG_PLUGINS").empty();
}

void KeepQtMessagesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Qt is about to end the process: the one line, and the end, at once.
[[noreturn]] void EndWithoutWindow(const NoWindowLine& noWindow, const std::string& cause) {
  std::fputs((noWindow(cause) + "\n").c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

// Holds Qt's messages back while it connects: a fatal one ends the process
// with the cause in one line; otherwise they are passed on as they came.
class HeldMessages {
 public:
  HeldMessages(const NoWindowLine& noWindow, std::string platform) {
    noWindow_ = &noWindow;
    platform_ = std::move(platform);
    previous_ = qInstallMessageHandler(&HeldMessages::Hold);
  }
  ~HeldMessages() {
    qInstallMessageHandler(previous_);
    for (const auto& [type, category, message] : held_) {
      const QMessageLogContext context(nullptr, 0, nullptr, category.c_str());
      if (previous_)
        previous_(type, context, message);
      else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    held_.clear();
  }
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

 private:
  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) EndWithoutWindow(*noWindow_, Cause(message));
    held_.emplace_back(type, context.category ? context.category : "default", message);
  }

  // What the fatal message and those before it say went wrong.
  static std::string Cause(const QString& fatal) {
    const std::string named = Named(platform_);
    const auto said = [](const char* text) {
      for (const auto& held : held_)
        if (std::get<2>(held).contains(QLatin1String(text))) return true;
      return false;
    };
    if (said("Could not find the Qt platform plugin"))
      return "cannot open the window: no Qt plugin for " + named + " is installed";
    if (NeedsDisplay(platform_)) return "cannot open the display '" + DisplayName() + "'";
    if (said("Could not load the Qt platform plugin"))
      return "cannot open the window: the Qt plugin for " + named + " cannot be loaded";
    QString first = fatal.section(QLatin1Char('\n'), 0, 0).trimmed();
    while (first.endsWith(QLatin1Char('!')) || first.endsWith(QLatin1Char('.'))) first.chop(1);
    return "cannot open the window on " + named + ": " + first.toStdString();
  }

  static inline const NoWindowLine* noWindow_ = nullptr;
  static inline std::string platform_;
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<std::tuple<QtMsgType, std::string, QString>> held_;
};

}  // namespace

std::unique_ptr<QApplication> ConnectToWindowSystem(int& argc, char** argv, const NoWindowLine& noWindow) {
  if (!noWindow) return std::make_unique<QApplication>(argc, argv);
  if (!QtMessagesAsked()) qInstallMessageHandler(&KeepQtMessagesQuiet);
  const std::string platform = AskedPlatform(argc, argv);
  if (NeedsDisplay(platform) && Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty())
    throw WindowUnavailable("cannot open the display: DISPLAY and WAYLAND_DISPLAY are not set");
  const HeldMessages held(noWindow, platform);
  auto application = std::make_unique<QApplication>(argc, argv);
  if (QGuiApplication::screens().isEmpty())
    throw WindowUnavailable("cannot open the window on " + Named(platform) + ": it has no screen");
  // Qt cannot paint into fewer bits a pixel: its painters fail, and it may
  // crash before the window shows.
  if (const int depth = QGuiApplication::primaryScreen()->depth(); depth < kLeastDepth) {
    const std::string where = NeedsDisplay(platform) ? "the display '" + DisplayName() + "'" : Named(platform);
    throw WindowUnavailable("cannot draw on " + where + ": it has " + std::to_string(depth) +
                            " bits per pixel, and the window needs " + std::to_string(kLeastDepth) + " or more");
  }
  return application;
}

}  // namespace toolkit
