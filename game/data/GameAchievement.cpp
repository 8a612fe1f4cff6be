/*
 * Keeps an achievement's progress and state in one stored text, "progress:state", and moves it
 * from in progress to finished to claimed. Each setter reads the record, changes one half and
 * writes both back, so the other half survives. UpdateAchievement makes the step to finished,
 * TakeReward the step to claimed.
 */
#include "game/data/GameAchievement.h"

#include <array>

#include "engine/core/Log.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/StoredNumber.h"
#include "game/data/TextFormat.h"

namespace tumble {

GameAchievement::GameAchievement(int achieID, int achieAmount, int achieReward, std::string achiePref)
    : achieID(achieID), achieAmount(achieAmount), achieReward(achieReward), achiePref(std::move(achiePref)) {}

// "7:1" reads as progress 7, finished. Without a colon, substr(0, npos) takes the whole text as
// progress and the state stays unset.
GameAchievement::Record GameAchievement::read() const {
  std::string stored = PlayerPersistentData::achievementRecord(achiePref);
  auto colon = stored.find(':');
  std::string_view text(stored);
  auto progress = parseStoredInteger(text.substr(0, colon));
  std::optional<int64_t> state;
  if (colon != std::string::npos) state = parseStoredInteger(text.substr(colon + 1));
  if (!progress || !state || *state < kInProgress || *state > kClaimed)
    logLine("achievement record " + achiePref + " is damaged (\"" + stored + "\"); its broken part reads as 0");
  // Each half falls back on its own: "7:9" keeps progress 7 and reads as in progress.
  Record r;
  r.progress = progress.value_or(0);
  r.state = state && *state >= kInProgress && *state <= kClaimed ? static_cast<int>(*state) : kInProgress;
  return r;
}

void GameAchievement::write(const Record& r) {
  PlayerPersistentData::achievementRecord(achiePref, std::to_string(r.progress) + ":" + std::to_string(r.state));
}

int64_t GameAchievement::currentPlayingAmount() const { return read().progress; }

// Does not compare the value with the target, so storing a progress past it leaves the state
// unchanged.
void GameAchievement::currentPlayingAmount(int64_t value) {
  Record r = read();
  r.progress = value;
  write(r);
}

int GameAchievement::currentState() const { return read().state; }

void GameAchievement::currentState(int value) {
  Record r = read();
  r.state = value;
  write(r);
}

// With target 5 and progress 4, an amount of 3 stores "7:1": the progress is not cut back to the
// target.
void GameAchievement::UpdateAchievement(int64_t amount) {
  Record r = read();
  if (r.state != kInProgress) return;
  r.progress = saturatingAdd(r.progress, amount);
  if (r.progress >= achieAmount) r.state = kFinished;
  write(r);
}

// A second call pays again, so the caller must first check for kFinished.
void GameAchievement::TakeReward() {
  logLine(std::to_string(achieReward));
  PlayerPersistentData* pData = PlayerPersistentData::instance();
  if (!pData) {
    logLine("cannot pay the prize of achievement " + achiePref + ": no player data");
    return;
  }
  pData->Coin(PlayerPersistentData::addCoins(pData->Coin(), achieReward));
  currentState(kClaimed);
}

// The id is the index into the table, so the order of the keys matters: id 5 gives "doflips".
std::string_view GameAchievement::descKey(int achieID) {
  static constexpr std::array<std::string_view, 10> keys = {
      "completedismount", "scorepoints", "breakbonetimes",    "dismemberparts",  "onairfor",
      "doflips",          "breakvehicleparts", "earncoins", "watchvideostime", "secretachievement"};
  if (achieID < 0 || achieID >= static_cast<int>(keys.size())) return {};
  return keys[static_cast<size_t>(achieID)];
}

std::string GameAchievement::detailDesc(std::string_view achieDesc, const PluralRules* rules) const {
  if (std::string problem = shapeOf(achieDesc).problem; !problem.empty())
    logLine("achievement text \"" + std::string(achieDesc) + "\": " + problem + "; it shows as it is written");
  return formatText(achieDesc, {achieAmount}, rules);
}

}  // namespace tumble
