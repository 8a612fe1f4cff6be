#include "game/ui/EndgameUIController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/core/GameController.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/Level.h"

namespace tumble {

void EndgameUIController::show(int64_t totalscore, int64_t damagescore, int64_t airscore, int64_t flipscore,
                               int64_t bonescore, int64_t vehiclescore, int64_t dismemberscore) {
  GameController* gc = GameController::instance();
  int levelID = gc && gc->currentLevel ? gc->currentLevel->levelID : 0;
  TallyResult tally = tallyRun(levelID, totalscore, rates);
  bestScore = tally.bestScore;
  coinEarnedAmount = tally.coinEarnedAmount;
  auto put = [](const Ref<Label>& l, int64_t v) {
    if (l) l->setText(std::to_string(v));
  };
  put(damage, damagescore);
  put(air, airscore);
  put(flip, flipscore);
  put(bone, bonescore);
  put(vehicle, vehiclescore);
  put(dismember, dismemberscore);
  put(coin, coinEarnedAmount);
  if (newBestMark) newBestMark->setActive(bestScore);
  if (PlayerPersistentData* data = PlayerPersistentData::instance()) data->Coin(data->Coin() + coinEarnedAmount);
}

}  // namespace tumble
