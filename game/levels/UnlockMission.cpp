/*
 * Counts the runs that beat a mission's score and unlocks its item when there are enough.
 * AddUnlock judges a run and Unlock raises the count, which PlayerPersistentData keeps by type and
 * SID, so progress reads it afresh.
 */
#include "game/levels/UnlockMission.h"

#include "game/data/ItemKey.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/PrefKeys.h"
#include "game/data/StoredNumber.h"

namespace tumble {

std::string UnlockMission::prefKey() const { return prefkeys::unlockMission(unlockType, unlockSID); }

std::string UnlockMission::itemString() const { return ItemKey{unlockType, unlockSID}.text(); }

bool UnlockMission::hasItemUnlocked() const {
  if (unlockType == SHOP_TYPE::COIN) return false;
  PlayerPersistentData* data = PlayerPersistentData::instance();
  return data && data->hasShopItem(itemString(), unlockSID);
}

int UnlockMission::progress() const { return PlayerPersistentData::unlockMissionRuns(unlockType, unlockSID); }

bool UnlockMission::doneMission() const { return progress() >= requireTime; }

void UnlockMission::AddUnlock(int64_t scoreAmount, bool hasVehicle) {
  switch (missionType) {
    case MissionType::Score:
      // The score must be strictly higher: with an amount of 5000, a run of 5000 does not count
      // and 5001 does.
      if (amount < scoreAmount) Unlock();
      break;
    case MissionType::ScoreWithVehicle:
      if (amount < scoreAmount && hasVehicle) Unlock();
      break;
    case MissionType::None:
      break;
  }
}

std::string UnlockMission::ToString() const {
  const char* key = nullptr;
  switch (missionType) {
    case MissionType::ScoreWithVehicle: key = "unlockmissionscorewithvehicle"; break;
    case MissionType::Score: key = "unlockmissionscore"; break;
    case MissionType::None: return "No Data";
  }
  // "Score more than 5000 points in one run, 3 times (1/3)": the pack places the runs so far too.
  return selectedLangpack().format(key, {amount, requireTime, progress()});
}

void UnlockMission::Unlock() {
  // Added in 64 bits, so a count at the 32-bit maximum stays there instead of overflowing.
  int count = saturateToInt32(int64_t{progress()} + 1);
  PlayerPersistentData::unlockMissionRuns(unlockType, unlockSID, count);
  // Later runs past the goal ask again, so an unlock skipped for want of a data instance is made
  // up by the next counted run.
  if (count >= requireTime)
    if (PlayerPersistentData* data = PlayerPersistentData::instance()) data->unlockItem(itemString());
}

}  // namespace tumble
