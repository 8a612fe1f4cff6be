#pragma once
// What a blast is (game/kits/Blast.h does it): when it goes off by itself, how hard and how far it
// pushes, and how long the camera shakes. Read from content with each explosive, kit or vehicle
// that carries one, and held by the component that blows up.
namespace tumble {

struct BlastDef {
  /// Contact speed (relative speed plus the other body's speed, truncated) above which it goes off
  /// by itself; unused by what only goes off when used.
  float triggerForce = 12;
  /// Impulse given to every body pushed.
  float blowForce = 150;
  /// Reach, world units.
  float blowRadius = 5;
  /// Game seconds of camera shake.
  float shakeDuration = 0.4f;
};

}  // namespace tumble
