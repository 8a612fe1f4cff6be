#pragma once
// Runs a piece of a test in a forked child process, so that what it does to the process (a limit on
// memory or file sizes, an alarm, a write that waits for ever) stays there.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tumble::test {

/// How the child ended: what its body returned (through a pipe) and its wait status.
struct ChildEnd {
  std::string out;
  int status = 0;
  bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  bool killedBy(int signal) const { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }
};

/// Forks; in the child runs `prepare` (limits, signals, an alarm), then `body`, whose text comes
/// back in `out`. A failed pipe is an `out` of "no pipe" and a status of -1.
inline ChildEnd runInChild(const std::function<void()>& prepare, const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {"no pipe", -1};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    prepare();
    std::string out = body();
    if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  ChildEnd end;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) end.out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, &end.status, 0);
  return end;
}

}  // namespace tumble::test
