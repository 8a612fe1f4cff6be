#include "game/ui/DailyRewardUI.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/PrefKeys.h"
#include "game/data/RewardSettings.h"
#include "game/host/Constant.h"
#include "game/host/GOAD.h"
#include "game/ui/LoginItem.h"
#include "game/ui/ModalGate.h"
#include "game/ui/PlayerNotice.h"

namespace tumble {

namespace {
LocalDate today() { return SystemInfo::shared().today(); }
}  // namespace

DailyRecord DailyRewardUI::storedRecord() const {
  std::string stored = PlayerPersistentData::DailyReward();
  if (auto r = DailyRecord::parse(stored)) return *r;
  // A hand-edited or cut-off record: the cycle starts again at its first day.
  logLine("daily reward: stored record \"" + stored + "\" is unreadable; it counts as none");
  return *DailyRecord::parse(std::string(prefkeys::DailyReward.def));
}

bool DailyRewardUI::collectedToday() const { return !(storedRecord().date < today()); }

void DailyRewardUI::start() {
  if (listReward.empty()) listReward = rewardSettings().listReward;
  DailyRecord last = storedRecord();
  if (!(last.date < today())) return;
  checkOrder = last.index + 1 >= kDays || last.index + 1 < 0 ? 0 : last.index + 1;
  ShowDailyPanel(false);
  if (GOAD* goad = GOAD::inScene("daily reward"))
    goad->RewardedLevelPlayToday(0);
  else
    PlayerPersistentData::RewardedLevelPlayToday(0);
}

void DailyRewardUI::OpenGift() {
  // On a day already collected the panel shows that day's item, collected: nothing is paid twice.
  if (collectedToday()) {
    int last = storedRecord().index;
    checkOrder = last >= 0 && last < kDays ? last : 0;
  }
  ShowDailyPanel(true);
}

void DailyRewardUI::ShowDailyPanel(bool asked) {
  if (listReward.empty()) return;
  int order = std::min<int>(checkOrder, static_cast<int>(listReward.size()) - 1);
  checkCoin = listReward[static_cast<size_t>(order)];
  bool open = !collectedToday();
  for (size_t d = 0; d < listLoginItem.size() && d < listReward.size(); ++d)
    if (LoginItem* item = listLoginItem[d].get()) {
      item->setItem(listReward[d], static_cast<int>(d), checkOrder);
      if (static_cast<int>(d) == checkOrder) item->setTappable(open);
    }
  // At the start it waits for the screens in front (the level list after a run) and other popups.
  if (loginRewardPanel) ModalGate::current().open(*loginRewardPanel, asked ? Arrival::Asked : Arrival::Unasked);
}

void DailyRewardUI::record() {
  LocalDate d = today();
  PlayerPersistentData::DailyReward(DailyRecord{d, checkOrder}.text());
}

void DailyRewardUI::CollectReward() {
  if (collectedToday()) {
    logLine("daily reward: today's reward is collected already");
    return;
  }
  record();
  // A first launch reads as its starting balance, 20000.
  PlayerPersistentData::settleFirstLaunchBalance();
  PlayerPersistentData::grantCoins(checkCoin);
  toast(coinsGranted(checkCoin));
  HideDailyPanel();
}

void DailyRewardUI::CollectX2Reward() {
  if (collectedToday()) return;
  Ref<DailyRewardUI> self(this);
  Constant::openVideo([self] {
    if (!self || self->collectedToday()) return;
    // Paid and recorded together the moment the first video is watched: the player who watched it
    // whole has earned the coins, and a recorded day cannot be paid again, whatever becomes of
    // the second video.
    self->record();
    PlayerPersistentData::settleFirstLaunchBalance();
    int64_t coins = static_cast<int64_t>(self->checkCoin) * kVideoFactor;
    int paid = static_cast<int>(std::min<int64_t>(coins, INT32_MAX));
    PlayerPersistentData::grantCoins(paid);
    toast(coinsGranted(paid));
    self->showCollected();
    GOAD* goad = GOAD::inScene("daily reward");
    if (!goad) {
      self->HideDailyPanel();
      return;
    }
    Event<> second;
    second.add([self] {
      if (self) self->HideDailyPanel();
    });
    goad->ShowRewarded(second);
  });
}

void DailyRewardUI::showCollected() {
  if (checkOrder >= 0 && static_cast<size_t>(checkOrder) < listLoginItem.size())
    if (LoginItem* item = listLoginItem[static_cast<size_t>(checkOrder)].get()) item->setTappable(false);
}

void DailyRewardUI::HideDailyPanel() {
  if (loginRewardPanel) loginRewardPanel->setActive(false);
}

}  // namespace tumble
