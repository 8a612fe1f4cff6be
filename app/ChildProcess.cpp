/*
 * Starts programs with posix_spawn and talks to them over pipes. runChild reads one program's
 * output to its end and then collects its exit code. A ChildWorker holds two pipes open between
 * calls: start opens them, ask writes a line and reads one back, and finish closes them and waits.
 * One ask must end before the next begins, as answers are matched to questions only by their
 * order.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

ChildResult runChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& errorsFile) {
  ChildResult result;
  int out[2];
  // Close-on-exec keeps both ends out of the child, apart from the copy adddup2 makes as its
  // standard output.
  if (pipe2(out, O_CLOEXEC) != 0) {
    result.why = std::string("cannot make a pipe: ") + std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  // The pointers borrow from `args`, which outlives the spawn.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, the read below would never see the end of the output.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    result.why = "cannot start " + program + ": " + std::strerror(rc);
    return result;
  }
  result.started = true;
  char buffer[4096];
  for (;;) {
    // Output is drained before waiting: a child blocked on a full pipe would never exit.
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ChildWorker::~ChildWorker() { finish(); }

bool ChildWorker::start(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& errorsFile, std::string& why) {
  int in[2], out[2];
  // Close-on-exec matters between workers too: another child holding a copy of in[1] would keep
  // this one from seeing its input end.
  if (pipe2(in, O_CLOEXEC) != 0) {
    why = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    why = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    // A failed spawn may leave any value here, and finish would wait for it.
    pid_ = -1;
    why = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  in_ = in[1];
  out_ = out[0];
  return true;
}

bool ChildWorker::ask(const std::string& line, std::string& answer) {
  if (in_ < 0) return false;
  std::string sent = line + "\n";
  // A pipe may take only part of a line, so the rest is sent in further rounds. The caller has to
  // ignore SIGPIPE for a write to a program that is gone to return false here.
  for (size_t done = 0; done < sent.size();) {
    ssize_t n = write(in_, sent.data() + done, sent.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  char buffer[4096];
  for (;;) {
    // One read may bring more than a line: from "a\nb" the answer is "a", and "b" waits for the
    // next call.
    if (size_t end = pending_.find('\n'); end != std::string::npos) {
      answer = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

int ChildWorker::finish() {
  if (pid_ < 0) return -1;
  // Closing the input comes before the wait, because a program reading lines ends only when its
  // input does.
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  in_ = out_ = -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
