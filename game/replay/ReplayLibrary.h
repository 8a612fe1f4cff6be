#pragma once
// The replays kept in the data folder: replays/last.replay, the last run that ended, and
// replays/level-<id>.best, the best run of each level (by total score; a file another build
// recorded, or a broken one, gives way to any run); and beside them the runs whose replay went
// another way, kept aside.
#include <filesystem>
#include <optional>
#include <string>

#include "game/replay/ReplayRecord.h"

namespace tumble {

class ReplayLibrary {
 public:
  /// `folder` is the data folder; empty keeps nothing.
  explicit ReplayLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path lastRunFile() const;
  std::filesystem::path bestRunFile(int levelID) const;
  /// Writes the run as the last one and, when it beats the level's kept best, as the best.
  /// Failures are logged; the game goes on.
  void keep(const ReplayRecord& run) const;
  /// Puts a run whose replay went another way out of the game's reach, kept for a look: the last
  /// run's or the level's best file that holds it moves to replays/unreproduced-<UTC time>.replay
  /// (the other is removed), or the record is written there when neither holds it. Returns the
  /// file it is kept in (empty when that failed, which is logged).
  std::filesystem::path setAside(const ReplayRecord& run) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace tumble
