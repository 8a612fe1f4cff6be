/*
 * Fills the mission panel and moves it in and out. ShowMission keeps a copy of the mission, shows
 * the object, writes the texts and plays the tween forward; TweenBack schedules slideOut, which
 * plays the same tween in reverse. rewardText builds the reward line from the language pack and
 * the catalogue in GameFlowData.
 */
#include "game/ui/PanelMission.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"

namespace tumble {

namespace {
constexpr Color kDoneColor{50 / 255.0f, 187 / 255.0f, 143 / 255.0f, 1};
constexpr Color kOpenColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
constexpr float kSlideOutDelay = 2.5f;
}  // namespace

std::string PanelMission::rewardText(const UnlockMission& um) {
  const LanguagePack& pack = selectedLangpack();
  // "Reward: Bicycle", "奖励：自行车": the pack joins the caption and the prize.
  std::string text;
  GameFlowData* data = GameFlowData::instance();
  switch (um.unlockType) {
    case SHOP_TYPE::DOLL:
    case SHOP_TYPE::VEHICLE:
    case SHOP_TYPE::KIT:
    case SHOP_TYPE::PROP:
      // Without game data, a pool or a matching id, `text` stays empty and the caption is joined
      // with an empty reward.
      if (const GameFlowData::ItemPool* pool = data ? data->pool(um.unlockType) : nullptr)
        for (const InstantiateObject* item : *pool)
          if (item && item->id == um.unlockSID) text += displayName(*item);
      break;
    case SHOP_TYPE::LEVEL:
      if (data)
        for (const LevelEntry* level : data->levelList)
          if (level && level->levelID == um.unlockSID) text += displayName(*level);
      break;
    case SHOP_TYPE::COIN:
      // For coins unlockSID is the amount itself, not an id to look up, so this case needs no game
      // data.
      text = pack.format("coinamount", {um.unlockSID});
      break;
  }
  return pack.format("labelvalue", {pack.text("rewardtext"), text});
}

void PanelMission::ShowMission(const UnlockMission& um) {
  mission_ = um;
  object().setActive(true);
  if (lbDesc) lbDesc->setText(um.ToString());
  bool done = um.doneMission();
  if (lbReward) {
    lbReward->setText(rewardText(um));
    lbReward->color = done ? kDoneColor : kOpenColor;
  }
  if (tickicon) tickicon->setActive(done);
  // A slide-out still pending from an earlier TweenBack would take the newly shown mission away
  // too soon.
  cancelInvoke(&PanelMission::slideOut);
  if (tweener) tweener->playForward();
}

void PanelMission::TweenBack() {
  // A repeated call restarts the 2.5 s instead of leaving an earlier slide-out to fire first.
  cancelInvoke();
  invoke(&PanelMission::slideOut, kSlideOutDelay);
}

void PanelMission::slideOut() {
  if (tweener) tweener->playReverse();
}

}  // namespace tumble
