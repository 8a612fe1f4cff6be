#pragma once
// What a gameplay scene is asked to play. The load of the scene carries it (`playLevel`); the
// scene's builder takes it, or the catalogue's `levelTemplate` when the load carried none, and
// hands it to the run, from which the scene reads it. It holds a copy of the level's entry, so the
// entry asked for need not outlive the call; the level's template must stay registered while the
// scene plays it.
#include "game/data/LevelEntry.h"

namespace tumble {

struct LevelRequest {
  LevelEntry level;
};

}  // namespace tumble
