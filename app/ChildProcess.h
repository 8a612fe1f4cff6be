#pragma once
// Runs a program as a process of its own, with no shell in between: its standard output is
// collected, its standard error goes to a file, its standard input is empty.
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
