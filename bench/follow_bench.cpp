// A key while following the curve, from its press to the window painted
// again, against a bare Qt window of the same size whose focused widget
// repaints a small square on each key. Both get the key as their window
// gets the system's, which Qt hands to the focused widget, and are
// painted at once; the sound's tone goes to a stream that drops it. The two are
// run in turns (random interleaving of repetitions), so a change in the
// machine's load falls on both alike.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Side.h"
#include "toolkit/Sound.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/FormWidgets.h"
#include "ui/Unit1.h"

namespace {

class SilentStream : public toolkit::SoundStream {
 public:
  void Write(const std::int16_t*, std::size_t) override {}
  void Flush() override {}
  double Ahead() override { return 0; }
};

// Right and Left by turns, so the marker stays in the middle.
void PressAndPaint(QWidget& window, bool right) {
  const int key = right ? Qt::Key_Right : Qt::Key_Left;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(window.windowHandle(), &press);
  QCoreApplication::sendEvent(window.windowHandle(), &release);
  QApplication::processEvents();  // the update asked for is painted
}

// The window of grafici's form, as shown.
QSize FormWindowSize() {
  TForm1 form;
  Form1 = &form;
  form.Show();
  QApplication::processEvents();
  const QSize size = toolkit::ClientOf(form)->window()->size();
  Form1 = nullptr;
  return size;
}

void BM_FollowingKey(benchmark::State& bench) {
  TForm1 form;
  Form1 = &form;
  form.Show();
  QApplication::processEvents();
  form.Run(model::Command::Draw);
  form.Run(model::Command::FollowCurve);
  QWidget* window = toolkit::ClientOf(form)->window();
  window->activateWindow();
  QApplication::processEvents();
  if (!form.Following()) bench.SkipWithError("not following the curve");
  bool right = true;
  for (auto _ : bench) {
    PressAndPaint(*window, right);
    right = !right;
  }
  Form1 = nullptr;
}
BENCHMARK(BM_FollowingKey)->Unit(benchmark::kMicrosecond)->Repetitions(10);

// A focused widget that moves a square on each key and asks for it to be
// painted again: the whole widget, as a bare update() does, or the
// square's area alone.
class BareKeyWidget : public QWidget {
 public:
  BareKeyWidget(QWidget* parent, bool whole) : QWidget(parent), whole_(whole) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!whole_) update(Square());
    step_ += event->key() == Qt::Key_Right ? 1 : -1;
    if (whole_)
      update();
    else
      update(Square());
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.setPen(Qt::blue);
    painter.drawRect(Square().adjusted(0, 0, -1, -1));
  }

 private:
  QRect Square() const { return {300 + 2 * step_, 300, 9, 9}; }
  bool whole_;
  int step_ = 0;
};

void BM_BareWindowKey(benchmark::State& bench) {
  QWidget window;
  window.resize(FormWindowSize());
  auto* widget = new BareKeyWidget(&window, bench.range(0) == 1);
  widget->setGeometry(0, 0, window.width(), window.height());
  window.show();
  window.activateWindow();
  widget->setFocus();
  QApplication::processEvents();
  bool right = true;
  for (auto _ : bench) {
    PressAndPaint(window, right);
    right = !right;
  }
}
BENCHMARK(BM_BareWindowKey)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) {
  // A screen large enough for the window as laid out.
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" GRAFICI_OFFSCREEN_CONFIG, 0);
  toolkit::TApplication application(argc, argv);
  toolkit::probe::UseSoundStreams([](int) { return std::make_unique<SilentStream>(); });
  // The two in turns unless asked otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
