/*
 * Turns the check-content subcommand into an exit code and printed lines. Parsing only registers
 * the options; the callback then picks one of two paths. With a level file it reads that file
 * alone, otherwise it checks the whole content folder. Both paths send problems to standard error
 * and counts to standard output.
 */
#include "app/CheckContentCommand.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/levels/LevelTemplates.h"
#include "game/scenes/ContentCheck.h"

namespace {

// One level file of the player's own: every problem, or what the level holds.
int checkLevelFile(const std::string& file) {
  // Filled by the reader when it yields no level. The file is passed twice, so messages name it by
  // the path the player typed.
  tumble::ContentProblems problems;
  std::optional<tumble::LevelDefinition> level = tumble::readLevelFileAt(file, file, problems);
  if (!level) {
    for (const tumble::ContentProblem& p : problems) std::cerr << p.text() << '\n';
    return EXIT_FAILURE;
  }
  size_t obstacles = 0;
  // Obstacles are kept in groups, so groups of 3 and 2 are counted as 5.
  for (const auto& group : level->obstacles) obstacles += group.size();
  std::cout << file << ": a playable level\n"
            << "terrain pieces: " << level->terrain.size() << '\n'
            << "placers: " << level->placers.size() << '\n'
            << "hazards: " << level->hazards.size() << '\n'
            << "obstacles: " << obstacles << '\n';
  return EXIT_SUCCESS;
}

}  // namespace

void addCheckContentCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  CLI::App* cmd = app.add_subcommand("check-content", "Check every content file and count what it holds");
  // Shared with the callback, since this function has returned by the time the command line is
  // parsed.
  auto levelFile = std::make_shared<std::string>();
  cmd->add_option("--level-file", *levelFile, "Check only this level file of your own (only read)");
  cmd->callback([&options, &exitCode, levelFile] {
    if (!levelFile->empty()) {
      exitCode = checkLevelFile(*levelFile);
      return;
    }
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
