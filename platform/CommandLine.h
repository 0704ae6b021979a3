// Reading the command line, GNU style: "--a -1" and "--a=-1" alike, a
// value may start with '-'; a flag of one letter has a short form ("-h").
// Arguments are bytes and are used as given.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct OptionSpec {
  std::vector<std::string> Names;  // "h", "help": -h (a flag of one letter) and --h, --help
  std::string ValueName;           // empty for an option without a value
  std::string Description;
};

struct ParsedCommandLine {
  // One line saying what is wrong ("unknown option '--x'"), without the
  // program's name; empty when the command line is well formed. The first
  // thing wrong is said, naming the argument whole.
  std::string Error;
  std::map<std::string, std::string> Values;  // by the option's first name
  std::set<std::string> Flags;                // options without a value, by first name
};

// Reads argv[1..argc-1] against `options`; the last of an option given
// twice holds. Arguments that are not options are an error.
ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::vector<OptionSpec>& options);

}  // namespace platform
