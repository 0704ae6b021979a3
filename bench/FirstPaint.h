// Ends the process at a start-up milestone of a window: when the window
// system has mapped and exposed it, or right after its first paint. What a
// start-up benchmark measures is process start to that milestone, so the
// process ends there at once, without the teardown of a normal exit.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

class QuitAtMilestone : public QObject {
  Q_OBJECT

 public:
  enum Milestone { Mapped, FirstPaint };

  // `paints` is the widget whose first paint counts; `window` the top level.
  QuitAtMilestone(Milestone milestone, QWidget* window, QWidget* paints) : milestone_(milestone) {
    if (milestone == Mapped) {
      window->winId();  // the native window exists from here on
      window->windowHandle()->installEventFilter(this);
    } else {
      paints->installEventFilter(this);
    }
  }

  // "--mapped" among the arguments asks for the first milestone.
  static Milestone FromArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], "--mapped") == 0) return Mapped;
    return FirstPaint;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool reached = milestone_ == Mapped
                             ? event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()
                             : event->type() == QEvent::Paint;
    if (reached && !seen_) {
      seen_ = true;
      // Once the event is handled: a paint has then reached the window.
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Milestone milestone_;
  bool seen_ = false;
};
