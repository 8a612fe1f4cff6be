#pragma once
// A button of a random-item offer: it opens the offer (`Show`, in place of `Hide`) and goes away
// for good once every item its offer could give is owned.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/host/RewardMode.h"

namespace tumble {

class SceneObject;

class RewardShow_Btn : public Behaviour {
 public:
  RewardMode mode = RewardMode::DOLL;
  Ref<SceneObject> Show;
  Ref<SceneObject> Hide;

  void ShowReward();

 protected:
  void update() override;
};

}  // namespace tumble
