// Loading one of the program's own modules: a shared library installed
// beside the code that asks for it, with one entry function.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's own file, as the system has it (not as it was started).
std::string ProgramFile();

// The folder of the file that holds the code at `address`: the program's
// own file, or the module's (from the system's loader, not from anything
// the environment could change).
std::string FolderOfCode(const void* address);

// The entry `entryName` of the module at the first of `places` that
// exists; nullptr with `error` set ("cannot find …", "cannot load …: why",
// "no entry in …") when there is none. A module stays loaded.
void* LoadModuleEntry(const std::vector<std::string>& places, const char* entryName, std::string& error);

}  // namespace platform
