#pragma once
// Where a gameplay scene stands, in one number: the simulation's random generator, the run's state
// and score, and the pose of every body in the world. Runs are deterministic, so a replay that
// plays its run as it was played has the same digest at the same frame; the first frame where it
// differs is where the replay went another way.
#include <cstdint>

namespace tumble {

class GameController;

uint32_t sceneDigest(const GameController& gc);

}  // namespace tumble
