// Reading the command line, GNU style: "--a -1" and "--a=-1" alike, a
// value may start with '-'. Parsed with Qt's parser; no application object
// is needed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace toolkit {

struct OptionSpec {
  std::vector<std::string> Names;  // "h", "help": one letter for -h, more for --help
  std::string ValueName;           // empty for an option without a value
  std::string Description;
};

struct ParsedCommandLine {
  // One line saying what is wrong, without the program's name; empty when
  // the command line is well formed.
  std::string Error;
  std::map<std::string, std::string> Values;  // by the option's first name
  std::set<std::string> Flags;                // options without a value, by first name
};

// Reads argv[1..argc-1] against `options`. Arguments that are not options
// are an error.
ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::vector<OptionSpec>& options);

}  // namespace toolkit
