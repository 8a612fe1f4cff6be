#pragma once
// A gameplay object that belongs to a run. The run is handed to it when it is made, never looked
// up: the scene's builder hands it to what it builds, the run to what it creates from templates
// (level, doll, vehicle, kit, props, crates), a spawner to what it spawns. Until then, and in a
// scene without a run (the menu's showcase), `run` is null and the object plays no part in one.
#include "engine/core/Ref.h"

namespace tumble {

class GameRun;
class SceneObject;

class InRun {
 public:
  virtual ~InRun() = default;
  /// The run this object belongs to, or null.
  Ref<GameRun> run;

  /// Hands `run` to every object of `root`'s tree, inactive ones too, that belongs to a run.
  static void hand(SceneObject& root, GameRun* run);
};

}  // namespace tumble
