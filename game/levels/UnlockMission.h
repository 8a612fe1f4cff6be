#pragma once
// A level's unlock mission: score more than `amount` in one run, `requireTime` times (optionally
// with a vehicle), to get a catalogue item for free. The progress count lives in the store.
#include <cstdint>
#include <string>

#include "game/core/Enums.h"

namespace tumble {

enum class MissionType { None = 0, Score = 1, ScoreWithVehicle = 2 };

struct UnlockMission {
  MissionType missionType = MissionType::None;
  int amount = 0;
  int requireTime = 1;
  SHOP_TYPE unlockType = SHOP_TYPE::DOLL;
  int unlockSID = 0;
  bool doneFromStart = false;

  /// "UnlockMission:VEHICLE:3": the store key of the progress count.
  std::string prefKey() const;
  /// "VEHICLE3": the item key of the reward.
  std::string itemString() const;
  bool hasItemUnlocked() const;
  bool doneMission() const;
  int progress() const;

  /// The mission as the panel shows it: the language pack's text for the mission type with the
  /// amount ({0}), the runs needed ({1}) and the runs so far ({2}) filled in, "... 3 times (1/3)"
  /// in English; "No Data" for no mission.
  std::string ToString() const;

  /// Counts the run when it qualifies; called once per run at its end.
  void AddUnlock(int64_t scoreAmount, bool hasVehicle);
  void Unlock();
};

}  // namespace tumble
