#pragma once
// content/run.json: when a run ends (game/core/RunEndRules.h).
#include <filesystem>
#include <memory>

#include "game/core/RunEndRules.h"
#include "game/data/ContentProblem.h"

namespace tumble {

inline constexpr const char* kRunEndRulesFile = "run.json";

/// The rules of the file in `contentDir`; none, with its problems added, when anything in it is
/// wrong (the runs are not played on half-read rules).
std::shared_ptr<const RunEndRules> readRunEndRules(const std::filesystem::path& contentDir, ContentProblems& problems);
/// Makes `rules` the ones every later run of this engine reads.
void useRunEndRules(std::shared_ptr<const RunEndRules> rules);
/// The rules in use: the content's once read, else the built-in ones.
const RunEndRules& runEndRules();

}  // namespace tumble
