#pragma once
// The end screen of a run: records the level's best score, works out and pays the coins, and
// shows the figures of the run with the way back or again.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/EndgameTally.h"

namespace tumble {

class Label;
class SceneObject;

class EndgameUIController : public Behaviour {
 public:
  Ref<Label> coin, damage, air, flip, bone, vehicle, dismember;
  Ref<SceneObject> newBestMark;
  TallyRates rates;
  int coinEarnedAmount = 0;
  bool bestScore = false;

  void show(int64_t totalscore, int64_t damagescore, int64_t airscore, int64_t flipscore, int64_t bonescore,
            int64_t vehiclescore, int64_t dismemberscore);
};

}  // namespace tumble
