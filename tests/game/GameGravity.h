#pragma once
// The game's gravity as its world settings give it (content/physics.json): the one the doll, the
// kits, the vehicles and the levels are tuned for, so the scenario tests fall as the game does.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Math.h"
#include "game/data/PhysicsSettingsFile.h"

namespace tumble::test {

inline Vec3 gameGravity() {
  ContentProblems problems;
  std::optional<PhysicsSettings> settings = readPhysicsSettings(TUMBLE_SOURCE_DIR "/content", problems);
  EXPECT_TRUE(settings) << "the world settings read";
  return settings ? settings->gravity : Vec3{};
}

}  // namespace tumble::test
