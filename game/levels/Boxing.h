#pragma once
// A boxing-glove prop: the first doll part to come near in a run gets one punch, straight away
// from the prop, while the glove shoots out on its spring.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenService.h"
#include "game/levels/Prop.h"

namespace tumble {

class Rigidbody;
class SceneObject;

class Boxing : public Prop {
 public:
  /// Impulse of the punch.
  float punchForce = 120;
  /// The glove and the local positions its tween runs between, in seconds.
  Ref<SceneObject> glove;
  Vec3 gloveStart, gloveEnd;
  float gloveTime = 0.15f;
  bool canActive = true;
  Ref<Rigidbody> savedRB;

  /// Rewinds the glove and arms the punch again for the next run.
  void ResetBoxing();
  /// The punch, a moment after the part came near.
  void addForce();

  void onTriggerEnter(Collider& other) override;

 private:
  void rewindGlove();
  TweenId gloveTween_ = 0;
};

}  // namespace tumble
