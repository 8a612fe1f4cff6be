#pragma once
// A rocket on the doll's back: each use thrusts it upwards for `launchDuration` game seconds with
// its trail showing; when a thrust ends it lets go of the doll and blows up.
#include "engine/core/Ref.h"
#include "game/core/BlastDef.h"
#include "game/kits/Kit.h"

namespace tumble {

class TrailRenderer;

class Missile : public Kit {
 public:
  /// The exhaust trail, hidden until launch.
  Ref<TrailRenderer> trailRenderer;
  /// Game seconds of thrust per use.
  float launchDuration = 1.5f;
  /// Force added every physics step of the thrust (times the time scale), world up.
  float launchForce = 1500;
  /// The blast (`blast::push`) at the end of the thrust; it goes off only then.
  BlastDef blastDef{0, 30, 5, 0.5f};

  /// Uses one (without checking how many are left: a second use thrusts on top of the first, and
  /// the first to end blows the missile up) and returns the uses left.
  int useKit() override;
  void BlowUp();

 private:
  Routine coroLaunch();
  void playOnShared(const char* clipName) const;
  bool blownUp_ = false;
};

}  // namespace tumble
