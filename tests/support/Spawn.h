// Running a program as a user runs it: its arguments and environment as
// bytes, its standard output to a pipe or a file of the test's, as root or
// as another user; what it prints and its exit code read back.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exitCode = -1;  // -1: killed by a signal or not run
  int signal = 0;
  std::string out, err;
};

struct SpawnOptions {
  std::vector<std::string> environment;               // "NAME=value", the whole environment
  std::string stdoutPath;                             // the standard output to this file, opened for writing
  bool appendStdout = false;                          // ... opened to append, as '>>' opens it
  bool closeStdout = false;                           // the standard output closed
  int uid = -1;                                       // run as this user and group (root only); -1: as this process
  long fileSizeLimit = -1;                            // the largest file it may write, in bytes, as 'ulimit -f' sets it
  std::vector<std::pair<int, std::string>> passed{};  // files opened for it at these descriptors, as '5>file';
                                                      // "&N" is a duplicate of descriptor N, as '6>&1'
};

// Runs `arguments` (the program first) and waits for it, at most a minute.
inline ProgramRun Spawn(const std::vector<std::string>& arguments, const SpawnOptions& options) {
  ProgramRun run;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
  std::vector<char*> argv, envp;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (const std::string& variable : options.environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (options.closeStdout) {
      close(1);
    } else if (!options.stdoutPath.empty()) {
      const int fd = open(options.stdoutPath.c_str(), O_WRONLY | (options.appendStdout ? O_APPEND : 0));
      if (fd < 0) _exit(126);
      dup2(fd, 1);
    } else {
      dup2(out[1], 1);
    }
    dup2(err[1], 2);
    for (const auto& [number, path] : options.passed) {
      const int fd = path.starts_with("&") ? dup(std::stoi(path.substr(1)))
                                           : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0 || dup2(fd, number) < 0) _exit(126);
      if (fd != number) close(fd);
    }
    if (options.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (options.uid >= 0) {
      const auto id = static_cast<uid_t>(options.uid);
      if (setgroups(0, nullptr) != 0 || setresgid(id, id, id) != 0 || setresuid(id, id, id) != 0) _exit(126);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.err};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int open = 2;
  while (open > 0 && std::chrono::steady_clock::now() < deadline) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  int status = 0;
  if (open > 0) kill(child, SIGKILL);
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

}  // namespace testing_support
