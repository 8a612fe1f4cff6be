#include "game/replay/ReplayLibrary.h"

#include "engine/core/Log.h"

namespace tumble {

std::filesystem::path ReplayLibrary::lastRunFile() const { return folder_ / "replays" / "last.replay"; }

std::filesystem::path ReplayLibrary::bestRunFile(int levelID) const {
  return folder_ / "replays" / ("level-" + std::to_string(levelID) + ".best");
}

void ReplayLibrary::keep(const ReplayRecord& run) const {
  if (folder_.empty()) return;
  std::string error;
  if (!saveReplayFile(run, lastRunFile().string(), error)) logLine("the last run's replay is not kept: " + error);
  std::filesystem::path best = bestRunFile(run.level);
  std::string why;
  std::optional<ReplayRecord> kept = loadReplayFile(best.string(), why);
  if (kept && kept->build == run.build && kept->tally.total >= run.tally.total) return;
  if (!saveReplayFile(run, best.string(), error)) logLine("the level's best replay is not kept: " + error);
}

}  // namespace tumble
