/*
 * Locates the content folder, for the check here and for other commands, and turns the check's
 * result into printed lines and an exit code.
 */
#include "app/CheckContentCommand.h"

#include <cstdlib>
#include <iostream>

#include "game/scenes/ContentCheck.h"

std::filesystem::path resolveContentDir(const AppOptions& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  // With `ec` passed, an unreadable link or a missing folder doesn't throw but falls through to
  // the source tree.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / "content";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return TUMBLE_SOURCE_CONTENT;
}

void addCheckContentCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  CLI::App* cmd = app.add_subcommand("check-content", "Check every content file and count what it holds");
  // Captured by reference because the callback runs during parsing, after this function has
  // returned; both must outlive `app`.
  cmd->callback([&options, &exitCode] {
    tumble::ContentCheckResult result = tumble::checkContent(resolveContentDir(options));
    if (!result.problems.empty()) {
      for (const tumble::ContentProblem& p : result.problems) std::cerr << p.text() << '\n';
      exitCode = EXIT_FAILURE;
      return;
    }
    for (const auto& [kind, count] : result.counts) std::cout << kind << ": " << count << '\n';
    exitCode = EXIT_SUCCESS;
  });
}
