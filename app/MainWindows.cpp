// grafici on Windows: a window program (so that no console opens when it
// is started from the Start menu or Explorer) that is also a command. Its
// arguments are the system's UTF-16, read as UTF-8. What it prints goes to
// the standard handles it was given (grafici.com gives its own, a shell's
// redirection a file or a pipe), else to the console of the program that
// started it (a shell), attached, not made; where there is none, into a
// box when it ends.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLineFace.h"
#include "runtime/WideText.h"
#include "toolkit/ProgramText.h"
#include "toolkit/SideFeatures.h"

namespace {

bool Usable(HANDLE handle) {
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The C run-time's descriptor `fd` (1 or 2) on `handle`, and the system's
// standard handle `which` too.
void Use(int fd, DWORD which, HANDLE handle) {
  SetStdHandle(which, handle);
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (opened >= 0 && opened != fd) {
    _dup2(opened, fd);
    _close(opened);
  }
}

// Collects what is written to the standard output or error (the ones
// asked for) while it lives, for the box at the end.
class Collected {
 public:
  Collected(bool out, bool error) {
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, nullptr, 0)) return;
    HANDLE second = nullptr;
    if (out && error)
      DuplicateHandle(GetCurrentProcess(), write, GetCurrentProcess(), &second, 0, FALSE, DUPLICATE_SAME_ACCESS);
    if (out) Use(1, STD_OUTPUT_HANDLE, write);
    if (error) Use(2, STD_ERROR_HANDLE, second ? second : write);
    out_ = out;
    error_ = error;
    reader_ = std::thread([this, read] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        const std::lock_guard lock(mutex_);
        text_.append(buffer, got);
      }
      CloseHandle(read);
    });
  }
  // What was written: every write end closed first.
  std::string Text() {
    if (out_) _close(1);
    if (error_) _close(2);
    if (reader_.joinable()) reader_.join();
    const std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  bool out_ = false, error_ = false;
  std::mutex mutex_;
  std::string text_;
  std::thread reader_;
};

}  // namespace

int wmain(int argc, wchar_t** wargv) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), error = GetStdHandle(STD_ERROR_HANDLE);
  // The console of the program that started this one, if it has one:
  // grafici.com's, or a shell's.
  const bool console = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  // Run from a console, Ctrl+C ends it as it ends any console program,
  // whatever its starter ignores.
  if (console) SetConsoleCtrlHandler(nullptr, FALSE);
  std::unique_ptr<Collected> collected;
  if (!Usable(out) || !Usable(error)) {
    const HANDLE screen = console ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)
                                  : INVALID_HANDLE_VALUE;
    if (Usable(screen)) {
      // (one handle for each descriptor, each closed once)
      HANDLE second = screen;
      if (!Usable(out) && !Usable(error))
        DuplicateHandle(GetCurrentProcess(), screen, GetCurrentProcess(), &second, 0, FALSE, DUPLICATE_SAME_ACCESS);
      if (!Usable(out)) Use(1, STD_OUTPUT_HANDLE, screen);
      if (!Usable(error)) Use(2, STD_ERROR_HANDLE, second);
    } else {
      collected = std::make_unique<Collected>(!Usable(out), !Usable(error));
    }
  }

  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(rt::Utf8Text(wargv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int code = RunCommandLine(argc, argv.data());
  if (collected && toolkit::kSideFeatures.ProgramTextBox)
    if (const std::string text = collected->Text(); !text.empty())
      toolkit::ShowProgramText(arguments[0], text, code != 0);
  return code;
}
