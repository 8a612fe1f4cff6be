#pragma once
// Runs a program as a process of its own, with no shell in between: its standard output is
// collected, its standard error goes to a file, its standard input is empty. A `ChildWorker` is a
// program kept running to answer one line of its standard input with one line of its output.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

struct ChildResult {
  bool started = false;
  int exitCode = -1;  ///< -1 when it did not exit normally (a signal)
  std::string output;
  std::string why;  ///< why it did not start
};

/// Runs `program` with `args` (args[0] is the program's name as it sees it) and waits for it.
ChildResult runChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& errorsFile);

class ChildWorker {
 public:
  ChildWorker() = default;
  ~ChildWorker();
  ChildWorker(const ChildWorker&) = delete;
  ChildWorker& operator=(const ChildWorker&) = delete;

  /// Starts `program` with `args`, its standard error going to `errorsFile`; false, with `why`,
  /// when it can't.
  bool start(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& errorsFile,
             std::string& why);
  /// Sends `line` (a newline is added) and reads the line the program answers with (without its
  /// newline); false when the program is gone before it answered.
  bool ask(const std::string& line, std::string& answer);
  /// Closes the program's input and waits for it to exit; its exit code (-1: killed by a signal,
  /// or never started).
  int finish();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string pending_;  // read past the last answer
};
