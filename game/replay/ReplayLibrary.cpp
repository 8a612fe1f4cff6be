/*
 * Keeps replay files under the data folder: keep overwrites the last run and updates the level's
 * best, while setAside takes a run out of both places. Both do nothing when the folder is empty,
 * and failed writes are logged, not thrown.
 */
#include "game/replay/ReplayLibrary.h"

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"

namespace tumble {

namespace {

}  // namespace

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
  // A tie keeps the older file: 900 against a kept 900 changes nothing, 901 replaces it. A file
  // that can't be loaded leaves kept empty, so the run is written.
  if (kept && kept->build == run.build && kept->tally.total >= run.tally.total) return;
  if (!saveReplayFile(run, best.string(), error)) logLine("the level's best replay is not kept: " + error);
}

std::filesystem::path ReplayLibrary::setAside(const ReplayRecord& run) const {
  namespace fs = std::filesystem;
  if (folder_.empty()) return {};
  std::error_code ec;
  std::string base = (folder_ / "replays" / ("unreproduced-" + utcStamp())).string();
  fs::path target = base + ".replay";
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n) + ".replay";
  bool kept = false;
  for (const fs::path& file : {lastRunFile(), bestRunFile(run.level)}) {
    std::string why;
    std::optional<ReplayRecord> held = loadReplayFile(file.string(), why);
    // The whole record is compared, so a best file holding a different run stays.
    if (!held || !(*held == run)) continue;
    if (!kept) {
      // The first match is moved and a second is deleted as a duplicate. If the move fails, the
      // match is deleted instead and the record is written from memory below.
      fs::rename(file, target, ec);
      kept = !ec;
      if (kept) continue;
    }
    if (!fs::remove(file, ec) && ec) logLine("a replay that went another way stays in " + file.string() + ": " + ec.message());
  }
  std::string error;
  if (!kept && !saveReplayFile(run, target.string(), error)) {
    logLine("a replay that went another way is not kept: " + error);
    return {};
  }
  logLine("the run whose replay went another way is kept aside in " + target.string());
  return target;
}

}  // namespace tumble
