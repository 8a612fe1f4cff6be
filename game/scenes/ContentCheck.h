#pragma once
// Checks every content file the game loads through the typed loaders and counts what they hold;
// `tumble check-content` prints the result and CI runs it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ContentProblem.h"

namespace tumble {

struct ContentCheckResult {
  /// Kind of content and how many there are ("levels", 12), in a fixed order.
  std::vector<std::pair<std::string, size_t>> counts;
  /// Empty when all is well.
  ContentProblems problems;
};

ContentCheckResult checkContent(const std::filesystem::path& contentDir);

}  // namespace tumble
