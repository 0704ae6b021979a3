#include "app/CommandLineFace.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/LoadGuiModule.h"
#include "plot/Plot.h"
#include "runtime/Failure.h"
#include "runtime/Locale.h"
#include "runtime/NumericEnvironment.h"
#include "runtime/Utf8.h"
#include "toolkit/CommandLine.h"
#include "toolkit/Files.h"
#include "toolkit/ImageFormat.h"
#include "ui/Catalogue.h"
#include "ui/UnseenSurface.h"
#include "ui/ValueTable.h"
#include "ui/WindowModel.h"

namespace {

constexpr int kDone = 0, kFailed = 1, kUsage = 2;

// The options that stand for the boxes of the window, and the box each fills.
struct BoxOption {
  std::string name;
  ui::Box box;
  std::string description;
};

std::vector<BoxOption> BoxOptions() {
  std::vector<BoxOption> options{
      {"curve", ui::Box::Choice, "il testo della casella \"Scegli\": la famiglia, da 1 a 4"},
      {"a", ui::Box::A, "l'inizio dell'intervallo (vuoto: " + std::string(ui::kDefaultA) + ")"},
      {"b", ui::Box::B, "la fine dell'intervallo (vuoto: " + ui::DefaultB(",") + " col separatore della lingua)"}};
  for (std::size_t i = 0; i < ui::kCoefficients.size(); ++i) {
    const std::string name(ui::kCoefficients[i].Name);
    options.push_back({name, ui::kCoefficients[i].Field,
                       "il coefficiente " + name + (i == 0 ? " delle famiglie 1 e 2" : "") +
                           " (vuoto: " + std::string(ui::kCoefficients[i].DefaultText) + ")"});
  }
  return options;
}

constexpr int kLargestSide = 10000;
const std::string kDefaultSize =
    std::to_string(ui::kDefaultClient.Width) + "x" + std::to_string(ui::kDefaultClient.Height);

std::vector<toolkit::OptionSpec> Options() {
  std::vector<toolkit::OptionSpec> options{
      {{"h", "help"}, "", "mostra questo aiuto ed esce"},
      {{"v", "version"}, "", "mostra la versione ed esce"},
  };
  for (const BoxOption& option : BoxOptions()) options.push_back({{option.name}, "TESTO", option.description});
  options.push_back({{"size"},
                     "LxA",
                     "l'area client per cui \u00e8 disposto il grafico, in pixel (predefinita " + kDefaultSize + ")"});
  options.push_back({{"results"}, "", "scrive i risultati: Ymin e Ymax, ciascuno con la sua X"});
  options.push_back({{"table"}, "FILE", "scrive i 301 campioni in CSV (- \u00e8 lo standard output)"});
  options.push_back({{"export"}, "FILE", "scrive il grafico in PNG, SVG o PDF, secondo l'estensione del nome"});
  options.push_back(
      {{"scale"}, "N", "il PNG come su uno schermo con N pixel per pixel (da 1 a 4, predefinito 1; 1.5 con il punto)"});
  return options;
}

// `text` broken at blanks into lines of at most `width` characters, each
// line after the first indented by `indent` blanks.
std::string Wrapped(const std::string& text, std::size_t width, std::size_t indent) {
  std::string wrapped, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && rt::CharacterCount(line) + 1 + rt::CharacterCount(word) > width) {
      wrapped += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return wrapped + line;
}

constexpr std::size_t kColumns = 80, kDescriptionColumn = 24;

std::string HelpText(const std::vector<toolkit::OptionSpec>& options) {
  std::string text =
      "Uso: grafici [OPZIONE]...\n"
      "Disegna il grafico di una di quattro famiglie di funzioni sull'intervallo\n"
      "[a, b], calcolato in aritmetica estesa a 80 bit su 301 punti.\n"
      "Con --results, --table o --export non apre finestre e non serve un display:\n"
      "calcola come se i testi fossero stati scritti in una finestra nuova e si fosse\n"
      "premuto \"DISEGNA\" (un'opzione assente \u00e8 una casella vuota, che riceve il\n"
      "suo valore predefinito). Senza di esse apre la finestra; con altre opzioni vi\n"
      "scrive i loro testi e disegna subito, come se si fosse premuto \"DISEGNA\".\n"
      "\n"
      "Opzioni:\n";
  for (const toolkit::OptionSpec& option : options) {
    std::string names;
    for (const std::string& name : option.Names) {
      if (!names.empty()) names += ", ";
      names += (name.size() == 1 && option.ValueName.empty() ? "-" : "--") + name;
    }
    if (!option.ValueName.empty()) names += " " + option.ValueName;
    names.insert(0, "  ");
    names.resize(std::max(names.size() + 2, kDescriptionColumn), ' ');
    text += names + Wrapped(option.Description, kColumns - kDescriptionColumn, kDescriptionColumn) + "\n";
  }
  text += "\nFamiglie:\n";
  for (int choice = 1; choice <= curves::kFamilyCount; ++choice)
    text += "  " + std::to_string(choice) + ": " + std::string(ui::FamilyFormula(choice)) + "\n";
  text +=
      "\n"
      "I numeri si leggono e si scrivono con il separatore decimale della lingua del\n"
      "sistema, come nella finestra; il CSV usa sempre il punto.\n"
      "\n"
      "Codici di uscita:\n"
      "  0  fatto\n"
      "  1  il calcolo, la scrittura di un file o dello standard output non \u00e8\n"
      "     riuscita (il messaggio \u00e8 su standard error), oppure la finestra non si\n"
      "     pu\u00f2 aprire (non c'\u00e8 un display)\n"
      "  2  riga di comando non valida\n"
      "\n"
      "Esempio:\n"
      "  grafici --curve 3 --a -10 --b 10 --results --export sinc.png\n";
  return text;
}

// The version, as GNU programs give it: name and version, copyright,
// licence, warranty.
std::string VersionText() {
  return "grafici " GRAFICI_VERSION
         "\n"
         "Copyright (C) " GRAFICI_COPYRIGHT
         "\n"
         "Licenza MIT: vedere /usr/share/doc/grafici/copyright.\n"
         "Questo \u00e8 software libero: lo si pu\u00f2 modificare e ridistribuire.\n"
         "Non c'\u00e8 ALCUNA GARANZIA, nei limiti consentiti dalla legge.\n";
}

// One line on the standard error. The user's texts in it keep their bytes
// but for control characters, which are shown as the window shows them,
// so that no escape sequence reaches the terminal.
void ErrorLine(const std::string& text) {
  const std::string line = rt::WithVisibleControls(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// One line: what is wrong, and where to read how it goes.
int UsageError(std::string what) {
  if (!what.empty() && what.back() == '.') what.pop_back();
  ErrorLine("grafici: " + what + " (see 'grafici --help')");
  return kUsage;
}

// The message the window would show, whole, with its full stop.
int Failed(const std::string& message) {
  ErrorLine("grafici: " + message + ".");
  return kFailed;
}

// "WxH", from the smallest client area with a plot box to kLargestSide.
std::optional<std::pair<int, int>> SizeFrom(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || digits[0] == '+' || error != std::errc() || end != digits.data() + digits.size() ||
        value > kLargestSide)
      return std::nullopt;
    return value;
  };
  const auto width = side(std::string_view(text).substr(0, x)), height = side(std::string_view(text).substr(x + 1));
  if (!width || !height || *width < plot::kSmallestClientWidth || *height < plot::kSmallestClientHeight)
    return std::nullopt;
  return std::make_pair(*width, *height);
}

// Writes to the standard output, or says that it cannot and why.
int WriteOut(const std::string& text) {
  if (toolkit::WriteAll(STDOUT_FILENO, text)) return kDone;
  return Failed("Cannot write to the standard output. " + toolkit::ErrorReason(errno));
}

// A line of the program's own about what it cannot do (the window, a
// module), in the form of the usage lines: no full stop.
int CannotRun(const std::string& what) {
  ErrorLine("grafici: " + what);
  return kFailed;
}

// Two outputs that would write the same file: "-" is the standard output,
// and so is any other name for it (/dev/stdout).
bool SameOutput(const std::string& table, const std::string& image) {
  const auto stream = [](const std::string& path) {
    return path == "-" ? STDOUT_FILENO : toolkit::OpenFileNamed(path);
  };
  const std::optional<int> tableStream = stream(table), imageStream = stream(image);
  if (tableStream && imageStream && *tableStream == *imageStream) return true;
  return table != "-" && toolkit::SameFile(table, image);
}

// What the command line asks for without a window.
struct Request {
  int Width = ui::kDefaultClient.Width, Height = ui::kDefaultClient.Height;
  bool Results = false;
  std::optional<std::string> Table, Export;
  std::optional<toolkit::ImageFormat> ExportFormat;
  double Scale = 1;  // device pixels per pixel of the PNG exported
};

// The texts the command line gives for the boxes of the window.
std::vector<std::pair<ui::Box, std::string>> BoxTexts(const toolkit::ParsedCommandLine& parsed) {
  std::vector<std::pair<ui::Box, std::string>> texts;
  for (const BoxOption& option : BoxOptions())
    if (const auto value = parsed.Values.find(option.name); value != parsed.Values.end())
      texts.emplace_back(option.box, value->second);
  return texts;
}

// All or nothing: every output is made in full first; the files are put
// in place only when everything, the standard output included, succeeded.
int RunWithoutWindow(const toolkit::ParsedCommandLine& parsed, const Request& request) {
  rt::InitNumericEnvironment();
  const std::string separator = rt::SystemDecimalSeparator();
  ui::WindowModel model;
  for (const auto& [box, text] : BoxTexts(parsed)) model.SetText(box, text);
  const ui::PlotRecord& plot = model.Plot();
  std::vector<std::pair<std::string, std::string>> files;
  try {
    ui::UnseenSurface surface(request.Width, request.Height);
    model.Draw(surface, separator);
    if (request.Export) {
      std::string error, image;
      const GuiModule* module = LoadGuiModule(error);
      if (!module) return CannotRun("cannot make the image: " + error);
      if (!module->RenderPlot(plot, static_cast<int>(*request.ExportFormat), request.Scale, image, error))
        return Failed(error);
      files.emplace_back(*request.Export, std::move(image));
    }
    if (request.Table && *request.Table != "-") files.emplace_back(*request.Table, ui::ValuesCsv(plot.Samples));
  } catch (const rt::Failure& failure) {
    return Failed(failure.Message());
  }

  std::string out;
  if (request.Results) {
    out += "Ymin=" + model.Text(ui::Box::YMin) + " per X=" + model.Text(ui::Box::XAtYMin) + "\n";
    out += "Ymax=" + model.Text(ui::Box::YMax) + " per X=" + model.Text(ui::Box::XAtYMax) + "\n";
  }
  if (request.Table && *request.Table == "-") out += ui::ValuesCsv(plot.Samples);
  try {
    toolkit::OutputFiles outputs(std::move(files));
    if (!out.empty() && WriteOut(out) != kDone) return kFailed;
    outputs.Commit();
  } catch (const rt::Failure& failure) {
    return Failed(failure.Message());
  }
  return kDone;
}

// The window; where it cannot open, one line says why.
int RunWindow(int argc, char** argv, const ui::WindowStart& start) {
  std::string error;
  const GuiModule* module = LoadGuiModule(error);
  if (!module) return CannotRun("cannot open the window: " + error);
  return module->RunWindow(argc, argv, "; 'grafici --help' shows how to compute without a window", start);
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const std::vector<toolkit::OptionSpec> options = Options();
  const toolkit::ParsedCommandLine parsed = toolkit::ParseCommandLine(argc, argv, options);
  if (!parsed.Error.empty()) return UsageError(parsed.Error);
  if (parsed.Flags.contains("h")) return WriteOut(HelpText(options));
  if (parsed.Flags.contains("v")) return WriteOut(VersionText());

  Request request;
  request.Results = parsed.Flags.contains("results");
  const auto size = parsed.Values.find("size");
  if (size != parsed.Values.end()) {
    const auto sides = SizeFrom(size->second);
    if (!sides)
      return UsageError("--size takes WIDTHxHEIGHT, from " + std::to_string(plot::kSmallestClientWidth) + "x" +
                        std::to_string(plot::kSmallestClientHeight) + " to " + std::to_string(kLargestSide) + "x" +
                        std::to_string(kLargestSide) + ", not '" + size->second + "'");
    std::tie(request.Width, request.Height) = *sides;
  }
  if (const auto table = parsed.Values.find("table"); table != parsed.Values.end()) {
    if (table->second.empty()) return UsageError("--table takes a file name, or - for the standard output");
    request.Table = table->second;
  }
  if (const auto path = parsed.Values.find("export"); path != parsed.Values.end()) {
    request.ExportFormat = toolkit::ImageFormatOf(path->second);
    if (!request.ExportFormat)
      return UsageError("--export writes .png, .svg or .pdf files, not '" + path->second + "'");
    request.Export = path->second;
  }
  if (const auto scale = parsed.Values.find("scale"); scale != parsed.Values.end()) {
    double ratio = 0;
    const std::string& text = scale->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(ratio >= 1 && ratio <= 4))
      return UsageError("--scale takes a number from 1 to 4, not '" + text + "'");
    request.Scale = ratio;
  }
  if (request.Table && request.Export && SameOutput(*request.Table, *request.Export))
    return UsageError("--table and --export name the same file '" + *request.Export + "'");
  if (request.Results || request.Table || request.Export) return RunWithoutWindow(parsed, request);

  // Without an output, the window opens with the texts given in its boxes
  // and, if any option was given, draws once as "DISEGNA" would.
  ui::WindowStart start;
  start.Texts = BoxTexts(parsed);
  if (size != parsed.Values.end()) {
    start.ClientWidth = request.Width;
    start.ClientHeight = request.Height;
  }
  start.Draw = !parsed.Values.empty();
  return RunWindow(argc, argv, start);
}
