#pragma once
// Drops meteors from its height over a stretch of the level for as long as a run lasts, in
// `numSpawn` streams of their own random rhythm.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/InRun.h"

namespace tumble {

class MeteorShower : public Behaviour, public InRun {
 public:
  /// Template of an object carrying a `Meteor`.
  std::string meteorTemplate = "Meteor";
  /// x offsets from the shower of the stretch meteors fall over.
  float boundLeft = -20, boundRight = 20;
  int numSpawn = 2;

  /// Creates one meteor, only while a run is being simulated.
  void spawnMeteor();

 protected:
  void start() override;
};

}  // namespace tumble
