// Taking the default plot out of the window: the PNG made in memory, the
// SVG, and the table of values as text.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "model/UnseenSurface.h"
#include "model/WindowModel.h"
#include "model/reading/ValueTable.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/qt/Media.h"
#include "ui/PlotExport.h"

namespace {

// The default draw of a fresh window on the reference client area.
const model::PlotRecord& DefaultPlot() {
  static const model::PlotRecord plot = [] {
    rt::InitNumericEnvironment();
    model::UnseenSurface surface(827, 645);
    model::WindowModel model;
    model.Draw(surface, ",");
    return model.Plot();
  }();
  return plot;
}

void BM_PngInMemory(benchmark::State& bench) {
  const model::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(ui::PlotImage(plot, image::ImageFormat::Png));
}
BENCHMARK(BM_PngInMemory)->Unit(benchmark::kMillisecond);

void BM_SvgInMemory(benchmark::State& bench) {
  const model::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(ui::PlotImage(plot, image::ImageFormat::Svg));
}
BENCHMARK(BM_SvgInMemory)->Unit(benchmark::kMillisecond);

void BM_ValuesTsv(benchmark::State& bench) {
  const model::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(model::ValuesTsv(plot.Samples, ","));
}
BENCHMARK(BM_ValuesTsv)->Unit(benchmark::kMillisecond);

void BM_ValuesCsv(benchmark::State& bench) {
  const model::PlotRecord& plot = DefaultPlot();
  for (auto _ : bench) benchmark::DoNotOptimize(model::ValuesCsv(plot.Samples));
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
