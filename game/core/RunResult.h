#pragma once
// What a run came to, settled once by the run when it ends: its score, whether it beat the level's
// best, the coins it earns and the counts the achievements take. The run raises it
// (`GameRun::OnRunEnded`), the player data stores it in one go, the end screen counts it up, and
// headless play and the replay recorder read it from the run.
#include <cstdint>

#include "game/core/Score.h"

namespace tumble {

struct RunResult {
  int levelID = 0;
  ScoreFigures score;
  /// The run beat the level's stored best (or the level had none).
  bool bestScore = false;
  int coinEarnedAmount = 0;
  /// The run was ended by its time limit, not by the doll coming to rest.
  bool endedByLimit = false;
  /// The run played with a vehicle (some unlock missions count only those).
  bool withVehicle = false;
  float airTime = 0;
  float flips = 0;
  int bonesBroken = 0;
  int partsTorn = 0;
  int vehicleBreaks = 0;
  /// A replay of a recorded run: shown, never stored; its coins are those the recorded run earned.
  bool replayed = false;
};

}  // namespace tumble
