/*
 * Keeps one list of options for both the parser and the help text, so that what is accepted and
 * what is described cannot drift apart. ReadCommandLine passes that list to the parser, then turns
 * the parsed names and texts into a Request, stopping at the first error. Each value is checked
 * alone first; only then are the outputs compared with one another and with the standard output,
 * since that needs all the paths. An option added to the list is therefore parsed and shown in the
 * help, but has no effect until ReadCommandLine also looks it up.
 */
#include "app/CommandLineOptions.h"

#include <algorithm>
#include <charconv>

#include "app/OutputNames.h"
#include "platform/CommandLine.h"
#include "plot/Plot.h"
#include "runtime/Utf8.h"
#include "toolkit/SideFeatures.h"

namespace {

// The options that stand for the boxes of the window, and the box each fills.
struct BoxOption {
  // Also the key under which ReadCommandLine finds the text in the parsed values.
  std::string name;
  model::Box box;
  std::string description;
};

// Called both for the list of options and for filling Request.Texts, so the order here is the
// order of the help lines and of the texts set in the boxes.
std::vector<BoxOption> BoxOptions() {
  std::vector<BoxOption> options{
      {"curve", model::Box::Choice, "il testo della casella \"Scegli\": la famiglia, da 1 a 4"},
      {"a", model::Box::A, "l'inizio dell'intervallo (vuoto: " + std::string(model::kDefaultA) + ")"},
      {"b", model::Box::B,
       "la fine dell'intervallo (vuoto: " + model::DefaultB(",") + " col separatore della lingua)"}};
  // Coefficient options come from the catalogue's table: an entry added there gets its option, its
  // box and its help line without a change here.
  for (std::size_t i = 0; i < model::kCoefficients.size(); ++i) {
    const std::string name(model::kCoefficients[i].Name);
    options.push_back({name, model::kCoefficients[i].Field,
                       "il coefficiente " + name + (i == 0 ? " delle famiglie 1 e 2" : "") +
                           " (vuoto: " + std::string(model::kCoefficients[i].DefaultText) + ")"});
  }
  return options;
}

// Inclusive limit for either side of --size: 10000 is taken, 10001 is refused.
constexpr int kLargestSide = 10000;
// Whether this build makes PDF itself (on Windows the system's PDF printer
// makes it, from the window's "Stampa grafico…").
constexpr bool kMakesPdf = toolkit::kSideFeatures.PdfDocuments;
// Filled when the program starts, not at compile time, so Options() must not be called from
// another file's static initialisers.
const std::string kDefaultSize =
    std::to_string(model::kDefaultClient.Width) + "x" + std::to_string(model::kDefaultClient.Height);

// An empty value name marks a flag, which ReadCommandLine looks up in Flags; the others are looked
// up in Values. Help and version are looked up as "h" and "v", the first of their names, so
// changing those means changing the lookups too.
std::vector<platform::OptionSpec> Options() {
  std::vector<platform::OptionSpec> options{
      {{"h", "help"}, "", "mostra questo aiuto ed esce"},
      {{"v", "version"}, "", "mostra la versione ed esce"},
  };
  for (const BoxOption& option : BoxOptions()) options.push_back({{option.name}, "TESTO", option.description});
  options.push_back({{"size"},
                     "LxA",
                     "l'area client per cui \u00e8 disposto il grafico, in pixel (predefinita " + kDefaultSize + ")"});
  options.push_back({{"results"}, "", "scrive i risultati: Ymin e Ymax, ciascuno con la sua X"});
  options.push_back({{"table"}, "FILE", "scrive i 301 campioni in CSV (- \u00e8 lo standard output)"});
  options.push_back({{"export"},
                     "FILE",
                     kMakesPdf ? "scrive il grafico in PNG, SVG o PDF, secondo l'estensione del nome"
                               : "scrive il grafico in PNG o SVG, secondo l'estensione del nome (il PDF: stampa dalla "
                                 "finestra sulla stampante PDF del sistema)"});
  options.push_back(
      {{"scale"}, "N", "il PNG come su uno schermo con N pixel per pixel (da 1 a 4, predefinito 1; 1.5 con il punto)"});
  options.push_back({{"grid"}, "", "la scala sul grafico (tacche, numeri e griglia), in --export e nella finestra"});
  options.push_back({{"sound"},
                     "FILE.wav",
                     "scrive il grafico come suono in WAV (PCM a 16 bit, stereo; - \u00e8 lo standard output)"});
  options.push_back({{"sound-seconds"},
                     "N",
                     "la durata del suono di --sound, in secondi (da 1.5 a 12, predefinita 3; con il punto)"});
  return options;
}

// `text` broken at blanks into lines of at most `width` characters, each
// line after the first indented by `indent` blanks.
std::string Wrapped(const std::string& text, std::size_t width, std::size_t indent) {
  // Fills `line` word by word and moves it to `wrapped` when the next word does not fit. With
  // width 6, "abc de fgh" gives "abc de" (3+1+2 is 6, which still fits) and then "fgh" (6+1+3 is
  // 10).
  std::string wrapped, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // Counts characters, not bytes, because the descriptions hold accented letters that take two
    // bytes in UTF-8. A word longer than `width` is not split: it gets a line of its own that runs
    // over.
    if (!line.empty() && rt::CharacterCount(line) + 1 + rt::CharacterCount(word) > width) {
      wrapped += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  // The last line has no newline; HelpTextOf adds it.
  return wrapped + line;
}

// Descriptions start after 24 characters, which leaves them 80 - 24 = 56 on each line.
constexpr std::size_t kColumns = 80, kDescriptionColumn = 24;

std::string HelpTextOf(const std::vector<platform::OptionSpec>& options) {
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
  for (const platform::OptionSpec& option : options) {
    std::string names;
    for (const std::string& name : option.Names) {
      if (!names.empty()) names += ", ";
      // A single dash is only for one-letter flags, as in "-h". A one-letter option with a value
      // is shown with two, as in "--a TESTO".
      names += (name.size() == 1 && option.ValueName.empty() ? "-" : "--") + name;
    }
    if (!option.ValueName.empty()) names += " " + option.ValueName;
    names.insert(0, "  ");
    // Pads to the description column but keeps at least two blanks: "  -h, --help" has 12
    // characters and is filled to 24, while names of more than 22 push their description to the
    // right. The width is counted in bytes, so names and value names must stay ASCII.
    names.resize(std::max(names.size() + 2, kDescriptionColumn), ' ');
    text += names + Wrapped(option.Description, kColumns - kDescriptionColumn, kDescriptionColumn) + "\n";
  }
  text += "\nFamiglie:\n";
  // Counts from 1 to kFamilyCount inclusive, the same numbers that --curve takes.
  for (int choice = 1; choice <= curves::kFamilyCount; ++choice)
    text += "  " + std::to_string(choice) + ": " + std::string(model::FamilyFormula(choice)) + "\n";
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

}  // namespace

std::string HelpText() { return HelpTextOf(Options()); }

std::string VersionText() {
  // The GRAFICI_ macros must be string literals, since they are joined to their neighbours at
  // compile time.
  return "grafici " GRAFICI_VERSION
         "\n"
         "Copyright (C) " GRAFICI_COPYRIGHT
         "\n"
         "Licenza MIT: vedere " GRAFICI_LICENSE_PLACE
         ".\n"
         "Questo \u00e8 software libero: lo si pu\u00f2 modificare e ridistribuire.\n"
         "Non c'\u00e8 ALCUNA GARANZIA, nei limiti consentiti dalla legge.\n";
}

namespace {

// "WxH", from the smallest client area with a plot box to kLargestSide.
std::optional<std::pair<int, int>> SizeFrom(const std::string& text) {
  // Splits at the first 'x': "800x600" gives "800" and "600", while "800x600x2" leaves "600x2",
  // which is refused because reading stops before its end.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The test for empty comes first, so that digits[0] exists. Overflow of int is caught through
    // `error`. A minus sign is read as part of the number and is left to the smallest-size test
    // below.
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

}  // namespace

// On an error Asked may be only partly filled, so the caller must look at Error before using it.
ReadRequest ReadCommandLine(int argc, char** argv) {
  const platform::ParsedCommandLine parsed = platform::ParseCommandLine(argc, argv, Options());
  ReadRequest read;
  Request& request = read.Asked;
  const auto fail = [&](std::string error) {
    read.Error = std::move(error);
    return read;
  };
  // Comes before help and version: a line the parser refuses is an error even with --help in it. A
  // bad value, such as a wrong --size, is not reported beside --help, because its check comes
  // later.
  if (!parsed.Error.empty()) return fail(parsed.Error);
  request.Help = parsed.Flags.contains("h");
  request.Version = parsed.Flags.contains("v");
  if (request.Help || request.Version) return read;  // whatever else is asked
  request.Results = parsed.Flags.contains("results");
  request.Grid = parsed.Flags.contains("grid");
  // Counts options with a value only: --size alone makes the window draw at once, --grid alone
  // does not.
  request.AnyValueGiven = !parsed.Values.empty();
  for (const BoxOption& option : BoxOptions())
    if (const auto value = parsed.Values.find(option.name); value != parsed.Values.end())
      request.Texts.emplace_back(option.box, value->second);
  if (const auto size = parsed.Values.find("size"); size != parsed.Values.end()) {
    const auto sides = SizeFrom(size->second);
    if (!sides)
      return fail("--size takes WIDTHxHEIGHT, from " + std::to_string(plot::kSmallestClientWidth) + "x" +
                  std::to_string(plot::kSmallestClientHeight) + " to " + std::to_string(kLargestSide) + "x" +
                  std::to_string(kLargestSide) + ", not '" + size->second + "'");
    std::tie(request.Width, request.Height) = *sides;
    // Width and Height hold defaults even without --size, so this flag is what tells RunWithWindow
    // to set the window's client size.
    request.SizeGiven = true;
  }
  if (const auto table = parsed.Values.find("table"); table != parsed.Values.end()) {
    if (table->second.empty()) return fail("--table takes a file name, or - for the standard output");
    request.Table = table->second;
  }
  if (const auto path = parsed.Values.find("export"); path != parsed.Values.end()) {
    // Set together with Export: RunWithoutWindow dereferences the format without a test whenever
    // Export is present, so no path may be stored without one.
    request.ExportFormat = image::ImageFormatOf(path->second);
    // Tested before the unknown-format case, so that a PDF name gets the message that points to
    // printing.
    if (!kMakesPdf && request.ExportFormat == image::ImageFormat::Pdf)
      return fail("--export writes .png or .svg files here, not '" + path->second +
                  "' (a PDF is made by printing from the window to the system's PDF printer)");
    if (!request.ExportFormat) return fail("--export writes .png, .svg or .pdf files, not '" + path->second + "'");
    request.Export = path->second;
  }
  if (const auto sound = parsed.Values.find("sound"); sound != parsed.Values.end()) {
    // Only an empty name is refused here; "-" is stored as it is and RunWithoutWindow gives it its
    // meaning.
    if (sound->second.empty()) return fail("--sound takes a file name, or - for the standard output");
    request.Sound = sound->second;
  }
  if (const auto scale = parsed.Values.find("scale"); scale != parsed.Values.end()) {
    double ratio = 0;
    const std::string& text = scale->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
    // from_chars ignores the locale, so "1.5" is read whole, while "1,5" stops at the comma and is
    // refused. The range is written as a negated "inside" test because from_chars also accepts
    // "nan", for which every comparison is false.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(ratio >= 1 && ratio <= 4))
      return fail("--scale takes a number from 1 to 4, not '" + text + "'");
    request.PixelRatio = ratio;
  }
  if (const auto seconds = parsed.Values.find("sound-seconds"); seconds != parsed.Values.end()) {
    double value = 0;
    const std::string& text = seconds->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The same full-length and NaN tests as for --scale, with both ends included: 1.5 and 12 are
    // accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 1.5 && value <= 12))
      return fail("--sound-seconds takes a number of seconds from 1.5 to 12, not '" + text + "'");
    request.SoundSeconds = value;
  }
  // Two outputs in one file, or the standard output twice.
  const std::pair<const char*, const std::optional<std::string>&> outputs[] = {
      {"--table", request.Table}, {"--export", request.Export}, {"--sound", request.Sound}};
  // Starting j after i compares each pair once: table with export, table with sound, export with
  // sound.
  for (std::size_t i = 0; i < std::size(outputs); ++i)
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      const auto& [first, one] = outputs[i];
      const auto& [second, other] = outputs[j];
      // The entries refer to the request's optionals, so an output not asked for is empty here and
      // must be skipped before it is dereferenced.
      if (!one || !other) continue;
      // Two "-" are caught before SameOutput, so that the message speaks of the standard output
      // and not of a file called "-".
      if (*one == "-" && *other == "-")
        return fail(std::string(first) + " and " + second + " both write to the standard output");
      if (SameOutput(*one, *other))
        return fail(std::string(first) + " and " + second + " name the same file '" + *other + "'");
    }
  // What goes to the standard output's file as it is open: the results,
  // and the outputs named as that open file.
  bool toStandardOutput = request.Results;
  // `path` is tested before it is dereferenced. One output that goes there is enough, even without
  // --results.
  for (const auto& [option, path] : outputs) toStandardOutput = toStandardOutput || (path && IntoStandardOutput(*path));
  // With nothing written to the standard output there is no clash to look for, so this check is
  // skipped.
  if (toStandardOutput)
    for (const auto& [option, path] : outputs)
      if (path && WritesStandardOutputsFile(*path))
        return fail(std::string("the standard output and ") + option + " are the same file '" + *path + "'");
  // Beside the results only a table that follows them: an image or a sound
  // has its file alone.
  if (request.Results)
    for (const auto& [option, path] : outputs)
      if (path && IntoStandardOutput(*path) && !(std::string_view(option) == "--table" && AfterStandardOutput(*path)))
        return fail(std::string("--results and ") + option + " " + *path + " both write to the standard output");
  // Error is still empty here, which is how the caller knows that the request is valid.
  return read;
}
