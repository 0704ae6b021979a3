#include "toolkit/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace toolkit {

ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::vector<OptionSpec>& options) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  std::vector<QCommandLineOption> added;
  for (const OptionSpec& spec : options) {
    QStringList names;
    for (const std::string& name : spec.Names) names << QString::fromStdString(name);
    added.emplace_back(names, QString::fromStdString(spec.Description), QString::fromStdString(spec.ValueName));
    parser.addOption(added.back());
  }

  ParsedCommandLine parsed;
  if (!parser.parse(arguments)) {
    parsed.Error = parser.errorText().toStdString();
    return parsed;
  }
  if (!parser.positionalArguments().isEmpty()) {
    parsed.Error = "Unexpected argument '" + parser.positionalArguments().front().toStdString() + "'.";
    return parsed;
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (!parser.isSet(added[i])) continue;
    const std::string& name = options[i].Names.front();
    if (options[i].ValueName.empty())
      parsed.Flags.insert(name);
    else
      parsed.Values[name] = parser.value(added[i]).toStdString();
  }
  return parsed;
}

}  // namespace toolkit
