#pragma once
// A pinwheel rotor on the doll: each use spins the fan and lifts for `launchDuration` game seconds.
// It stays on the doll for the whole run and can be fired while uses remain.
#include "engine/core/Ref.h"
#include "game/kits/Kit.h"

namespace tumble {

class SceneObject;

class PinWheel : public Kit {
 public:
  /// Shown while the pinwheel thrusts.
  Ref<SceneObject> fan;
  float launchDuration = 2;
  /// Force added every physics step of the thrust (times the time scale), world up.
  float launchForce = 1000;

  /// With uses left: restarts the thrust from zero and uses one. Returns the uses left (0 stays 0
  /// and does nothing).
  int useKit() override;

 private:
  Routine coroLaunch();
};

}  // namespace tumble
