#include "toolkit/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <string_view>

namespace toolkit {
namespace {

// Arguments are bytes, not text: each byte goes through the parser as the
// character of the same code (Latin-1) and comes back as that byte, so a
// name or a text that is not UTF-8 is used as given.
QString FromBytes(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

// The option that `argument` names on its own ("--name" or "-n", without
// a value), if it is one of `options`.
const OptionSpec* NamedOption(std::string_view argument, const std::vector<OptionSpec>& options) {
  std::string_view name;
  if (argument.starts_with("--"))
    name = argument.substr(2);
  else if (argument.size() == 2 && argument[0] == '-')
    name = argument.substr(1);
  else
    return nullptr;
  for (const OptionSpec& option : options)
    for (const std::string& each : option.Names)
      if (each == name && (argument.starts_with("--") || each.size() == 1)) return &option;
  return nullptr;
}

// An option that takes a value, followed by another of our options rather
// than by its value ("--a --results"): the user forgot the value. A value
// that looks like an option is given with '=' ("--a=--results").
std::string MissingValue(int argc, char** argv, const std::vector<OptionSpec>& options) {
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    const OptionSpec* option = NamedOption(argument, options);
    if (!option || option->ValueName.empty()) continue;
    if (NamedOption(argv[i + 1], options)) return "Missing value after '" + std::string(argument) + "'.";
    ++i;  // its value
  }
  return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::vector<OptionSpec>& options) {
  ParsedCommandLine parsed;
  parsed.Error = MissingValue(argc, argv, options);
  if (!parsed.Error.empty()) return parsed;

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << FromBytes(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  std::vector<QCommandLineOption> added;
  for (const OptionSpec& spec : options) {
    QStringList names;
    for (const std::string& name : spec.Names) names << QString::fromStdString(name);
    added.emplace_back(names, QString::fromStdString(spec.Description), QString::fromStdString(spec.ValueName));
    parser.addOption(added.back());
  }

  if (!parser.parse(arguments)) {
    parsed.Error = ToBytes(parser.errorText());
    return parsed;
  }
  if (!parser.positionalArguments().isEmpty()) {
    parsed.Error = "Unexpected argument '" + ToBytes(parser.positionalArguments().front()) + "'.";
    return parsed;
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (!parser.isSet(added[i])) continue;
    const std::string& name = options[i].Names.front();
    if (options[i].ValueName.empty())
      parsed.Flags.insert(name);
    else
      parsed.Values[name] = ToBytes(parser.value(added[i]));
  }
  return parsed;
}

}  // namespace toolkit
