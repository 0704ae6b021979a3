// Taking the default plot out of the window: the PNG made in memory, the
// SVG, and the table of values as text.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "runtime/NumericEnvironment.h"
#include "toolkit/qt/Media.h"
#include "ui/PlotExport.h"
#include "ui/UnseenSurface.h"
#include "ui/ValueTable.h"
#include "ui/WindowModel.h"

namespace {

// The default draw of a fresh window on the reference client area.
const ui::PlotRecord& DefaultPlot() {
  static const ui::PlotRecord plot = [] {
    rt::InitNumericEnvironment();
    ui::UnseenSurface surface(827, 645);
    ui::WindowModel model;
    model.Draw(surface, ",");
    return model.Plot();
  }();
  return plot;
}

void BM_PngInMemory(benchmark::State& bench) {
  const ui::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(ui::PlotImage(plot, toolkit::ImageFormat::Png));
}
BENCHMARK(BM_PngInMemory)->Unit(benchmark::kMillisecond);

void BM_SvgInMemory(benchmark::State& bench) {
  const ui::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(ui::PlotImage(plot, toolkit::ImageFormat::Svg));
}
BENCHMARK(BM_SvgInMemory)->Unit(benchmark::kMillisecond);

void BM_ValuesTsv(benchmark::State& bench) {
  const ui::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(ui::ValuesTsv(plot.Samples, ","));
}
BENCHMARK(BM_ValuesTsv)->Unit(benchmark::kMillisecond);

void BM_ValuesCsv(benchmark::State& bench) {
  const ui::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(ui::ValuesCsv(plot.Samples));
}
BENCHMARK(BM_ValuesCsv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  toolkit::SetMediaFolder(GRAFICI_MEDIA_FOLDER);  // the SVG is made by the media module
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
