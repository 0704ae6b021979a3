/*
 * Turns the request that was read into one action and its exit code: an error in reading comes
 * before help, help before version, and both before any output.
 */
#include "app/CommandLineFace.h"

#include "app/CommandLineOptions.h"
#include "app/CommandLineRun.h"

namespace {

// One line: what is wrong, and where to read how it goes.
int UsageError(std::string what) {
  // One final full stop goes, because the parenthesis continues the line.
  if (!what.empty() && what.back() == '.') what.pop_back();
  ErrorLine("grafici: " + what + " (see 'grafici --help')");
  return kUsage;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const ReadRequest read = ReadCommandLine(argc, argv);
  if (!read.Error.empty()) return UsageError(read.Error);
  const Request& request = read.Asked;
  if (request.Help) return WriteOut(HelpText());
  if (request.Version) return WriteOut(VersionText());
  if (request.WithoutWindow()) return RunWithoutWindow(request);
  return RunWithWindow(argc, argv, request);
}
