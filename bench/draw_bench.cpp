// The whole draw command in-process: from the click on "DISEGNA" to the
// plot painted on the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "toolkit/TApplication.h"
#include "toolkit/qt/FormWidgets.h"
#include "ui/Unit1.h"

namespace {

void BM_DrawCommand(benchmark::State& bench) {
  TForm1 form;
  Form1 = &form;
  form.Show();
  QApplication::processEvents();
  for (auto _ : bench) {
    form.Run(model::Command::Draw);
    toolkit::ClientOf(form)->repaint();  // paints the plot layer at once
  }
  Form1 = nullptr;
}
BENCHMARK(BM_DrawCommand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A screen large enough for the window as laid out.
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" GRAFICI_OFFSCREEN_CONFIG, 0);
  toolkit::TApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
