// grafici on Windows: the arguments as the system holds them, UTF-16,
// read as UTF-8.

#include <string>
#include <vector>

#include "app/CommandLineFace.h"
#include "runtime/WideText.h"

int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(rt::Utf8Text(wargv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return RunCommandLine(argc, argv.data());
}
