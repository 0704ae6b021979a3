#include "app/CommandLineRun.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/LoadGuiModule.h"
#include "image/Wav.h"
#include "model/UnseenSurface.h"
#include "model/WindowModel.h"
#include "model/reading/Sound.h"
#include "model/reading/ValueTable.h"
#include "platform/Files.h"
#include "runtime/Failure.h"
#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "runtime/Utf8.h"

namespace {

// The message the window would show, whole, with its full stop.
int Failed(const std::string& message) {
  ErrorLine("grafici: " + message + ".");
  return kFailed;
}

// A line of the program's own about what it cannot do (the window, a
// module), in the form of the usage lines: no full stop.
int CannotRun(const std::string& what) {
  ErrorLine("grafici: " + what);
  return kFailed;
}

}  // namespace

void ErrorLine(const std::string& text) {
  const std::string line = rt::WithVisibleControls(text) + "\n";
  platform::WriteAll(platform::kStandardError, line);
}

int WriteOut(const std::string& text) {
  if (platform::WriteAll(platform::kStandardOutput, text)) return kDone;
  return Failed("Cannot write to the standard output. " + platform::ErrorReason(errno));
}

// All or nothing: every output is made in full first; the files are put
// in place only when everything, the standard output included, succeeded.
int RunWithoutWindow(const Request& request) {
  rt::InitNumericEnvironment();
  const std::string separator = rt::SystemDecimalSeparator();
  model::WindowModel model;
  for (const auto& [box, text] : request.Texts) model.SetText(box, text);
  model.SetGridShown(request.Grid);
  const model::PlotRecord& plot = model.Plot();
  std::vector<std::pair<std::string, std::string>> files;
  try {
    model::UnseenSurface surface(request.Width, request.Height);
    model.Draw(surface, separator);
    if (request.Export) {
      std::string error, image;
      const GuiModule* module = LoadGuiModule(error);
      if (!module) return CannotRun("cannot make the image: " + error);
      platform::ThrowIfFailed(module->RenderPlot(plot, *request.ExportFormat, request.PixelRatio, image));
      files.emplace_back(*request.Export, std::move(image));
    }
    if (request.Table && *request.Table != "-") files.emplace_back(*request.Table, model::ValuesCsv(plot.Samples));
    if (request.Sound && *request.Sound != "-") {
      const model::StereoSound sound = model::CurveSound(plot, {request.SoundSeconds});
      files.emplace_back(*request.Sound, image::WavFile(sound.Samples, sound.Rate));
    }
  } catch (const rt::Failure& failure) {
    return Failed(failure.Message());
  }

  std::string out;
  if (request.Results) {
    out += "Ymin=" + model.Text(model::Box::YMin) + " per X=" + model.Text(model::Box::XAtYMin) + "\n";
    out += "Ymax=" + model.Text(model::Box::YMax) + " per X=" + model.Text(model::Box::XAtYMax) + "\n";
  }
  if (request.Table && *request.Table == "-") out += model::ValuesCsv(plot.Samples);
  if (request.Sound && *request.Sound == "-") {
    const model::StereoSound sound = model::CurveSound(plot, {request.SoundSeconds});
    out += image::WavFile(sound.Samples, sound.Rate);
  }
  try {
    platform::OutputFiles outputs(std::move(files));
    if (!out.empty() && WriteOut(out) != kDone) return kFailed;
    outputs.Commit();
  } catch (const rt::Failure& failure) {
    return Failed(failure.Message());
  }
  return kDone;
}

namespace {

// The line of a window that cannot open: the cause, and where to read how
// to compute without one.
std::string NoWindowLine(const std::string& cause) {
  return "grafici: " + cause + "; 'grafici --help' shows how to compute without a window";
}

}  // namespace

int RunWithWindow(int argc, char** argv, const Request& request) {
  // The texts given in the window's boxes and, if any option was given, a
  // draw as "DISEGNA" would make it.
  model::WindowStart start;
  start.Texts = request.Texts;
  if (request.SizeGiven) {
    start.ClientWidth = request.Width;
    start.ClientHeight = request.Height;
  }
  start.Draw = request.AnyValueGiven;
  start.Grid = request.Grid;
  std::string error;
  const GuiModule* module = LoadGuiModule(error);
  if (!module) return CannotRun("cannot open the window: " + error);
  std::string cannotOpen;
  const int code = module->MainWindow(argc, argv, start, &NoWindowLine, cannotOpen);
  if (!cannotOpen.empty()) {
    ErrorLine(NoWindowLine(cannotOpen));
    return kFailed;
  }
  return code;
}
