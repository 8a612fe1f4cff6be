#pragma once
// A level: terrain, the start points of doll and vehicle, the unlock mission, the bounds for
// scattered obstacles and the prop placers. Created once per gameplay scene at the origin.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/UnlockMission.h"

namespace tumble {

class IngameCamera;
class PropPlacer;
class RandomHexagon;
class SceneObject;

class Level : public Behaviour {
 public:
  int levelID = 0;
  int price = 0;
  std::string levelName;
  std::string levelZhName;
  Ref<SceneObject> vehicleSpawn;
  Ref<SceneObject> noVehicleSpawn;
  UnlockMission specialUnlock;
  Vec2 xBound{-10, 10};
  Vec2 yBound{0, 5};
  std::vector<Ref<PropPlacer>> placers;
  /// The level's three groups of scattered obstacles; the game controller takes them over as
  /// `hexaLevel1` to `hexaLevel3` when it spawns the level.
  Ref<RandomHexagon> hexaLevel1, hexaLevel2, hexaLevel3;
  /// Colour of the sky behind the level.
  Color background{0.56f, 0.79f, 0.91f, 1};

  bool hasPlacers() const { return !placers.empty(); }
  void exportPropPlacers(IngameCamera* ic);
  void showPropPlacers();
  void hidePropPlacers();
  void clearProps();
  /// Puts the level back as it starts: placed props stand new, loose projectiles go, turrets re-arm.
  void ResetLevel();

 protected:
  void awake() override;
};

}  // namespace tumble
