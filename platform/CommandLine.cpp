#include "platform/CommandLine.h"

#include <string_view>

namespace platform {
namespace {

// The option named `name` ("a", "results"), if it is one of `options`.
const OptionSpec* OptionNamed(std::string_view name, const std::vector<OptionSpec>& options) {
  for (const OptionSpec& option : options)
    for (const std::string& each : option.Names)
      if (each == name) return &option;
  return nullptr;
}

// The option that `argument` names on its own: "--name" for any option,
// "-n" for a flag of one letter (-h, -v).
const OptionSpec* NamedOption(std::string_view argument, const std::vector<OptionSpec>& options) {
  if (argument.starts_with("--")) return OptionNamed(argument.substr(2), options);
  if (argument.size() != 2 || argument[0] != '-') return nullptr;
  const OptionSpec* option = OptionNamed(argument.substr(1), options);
  return option && option->ValueName.empty() ? option : nullptr;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::vector<OptionSpec>& options) {
  ParsedCommandLine parsed;
  const auto fail = [&parsed](std::string error) {
    parsed.Error = std::move(error);
    return parsed;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      if (i + 1 < argc) return fail(std::string("unexpected argument ") + Quoted(argv[i + 1]));
      break;
    }
    // "--name=value" or "--name"; "-h"; anything else is no option.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
    const std::string_view named = argument.substr(0, equals);
    const OptionSpec* option = NamedOption(named, options);
    if (!option) {
      if (named.starts_with("--") || (named.size() == 2 && named[0] == '-'))
        return fail(std::string("unknown option ") + Quoted(argument));
      return fail(std::string("unexpected argument ") + Quoted(argument));  // a word, a number, "-" or "-results"
    }
    const std::string& key = option->Names.front();
    if (option->ValueName.empty()) {
      if (equals != std::string_view::npos) return fail(std::string("unexpected value after ") + Quoted(named));
      parsed.Flags.insert(key);
      continue;
    }
    if (equals != std::string_view::npos) {
      parsed.Values[key] = std::string(argument.substr(equals + 1));
      continue;
    }
    // The next argument is the value, even if it starts with '-' ("--a
    // -1"), unless it is one of the options: then the value was forgotten
    // (a value that looks like an option is given with '=').
    if (i + 1 >= argc || NamedOption(argv[i + 1], options))
      return fail(std::string("missing value after ") + Quoted(named));
    parsed.Values[key] = argv[++i];
  }
  return parsed;
}

}  // namespace platform
