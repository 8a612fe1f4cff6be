#include "game/data/PlayerPersistentData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameFlowData.h"
#include "game/data/PrefKeys.h"
#include "game/data/StoredNumber.h"

namespace tumble {

namespace {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(separator, from);
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

/// One best-score entry split as the list reads it: the level before the first ':', the score
/// between it and the next ':'.
struct BestEntry {
  std::optional<int64_t> level;
  std::optional<int64_t> score;
};

BestEntry readEntry(std::string_view entry) {
  BestEntry e;
  size_t colon = entry.find(':');
  e.level = parseStoredInteger(entry.substr(0, colon));
  if (colon != std::string_view::npos) {
    std::string_view rest = entry.substr(colon + 1);
    e.score = parseStoredInteger(rest.substr(0, rest.find(':')));
  }
  return e;
}

void reportDamagedEntry(std::string_view entry) {
  logLine("best-score entry \"" + std::string(entry) + "\" has no readable score; it counts as 0");
}

}  // namespace

PlayerPersistentData* PlayerPersistentData::instance() { return Singleton<PlayerPersistentData>::get(true); }

void PlayerPersistentData::awake() { Singleton<PlayerPersistentData>::claim(this, SingletonLife::Persistent); }

void PlayerPersistentData::onDestroy() { Singleton<PlayerPersistentData>::release(this); }

int PlayerPersistentData::Coin() const {
  Prefs& prefs = Prefs::shared();
  if (prefs.getInt(prefkeys::Coin, prefkeys::CoinDefault) < 0) prefs.setInt(prefkeys::Coin, 0);
  return prefs.getInt(prefkeys::Coin, prefkeys::CoinDefault);
}

void PlayerPersistentData::Coin(int value) {
  int balance = Coin();
  int gain = value > balance ? value - balance : 0;  // balance >= 0, so this cannot overflow
  logLine("coin gain " + std::to_string(gain));
  if (GameFlowData* flow = GameFlowData::instance()) flow->UpdateAchievement(7, gain);
  Prefs::shared().setInt(prefkeys::Coin, value);
  if (OnCoinChange.hasListeners()) OnCoinChange.raise(value);
}

std::vector<std::string> PlayerPersistentData::BestScore() const {
  return split(Prefs::shared().getString(prefkeys::BestScore, std::string(prefkeys::BestScoreDefault)), '-');
}

void PlayerPersistentData::BestScore(const std::vector<std::string>& entries) {
  Prefs::shared().setString(prefkeys::BestScore, join(entries, '-'));
}

int PlayerPersistentData::getBestScore(int levelID) const {
  for (const std::string& entry : BestScore()) {
    BestEntry e = readEntry(entry);
    if (e.level != levelID) continue;
    if (!e.score) {
      reportDamagedEntry(entry);
      return 0;
    }
    return saturateToInt32(*e.score);
  }
  return 0;
}

bool PlayerPersistentData::setBestScore(int levelID, int64_t score) {
  if (levelID < 0) {
    // "-1:..." would read back as two broken entries.
    logLine("cannot record a best score for level " + std::to_string(levelID) + ": level ids are not negative");
    return false;
  }
  // The list is read back in 32 bits, and a '-' in a score would split its entry.
  int64_t stored = std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max());
  std::string newEntry = std::to_string(levelID) + ":" + std::to_string(stored);
  std::vector<std::string> entries = BestScore();
  for (std::string& entry : entries) {
    BestEntry e = readEntry(entry);
    if (e.level != levelID) continue;
    if (!e.score) reportDamagedEntry(entry);
    if (e.score && *e.score >= stored) return false;
    entry = newEntry;
    BestScore(entries);
    return true;
  }
  entries.push_back(newEntry);
  BestScore(entries);
  return true;
}

std::string PlayerPersistentData::DailyReward() const {
  return Prefs::shared().getString(prefkeys::DailyReward, std::string(prefkeys::DailyRewardDefault));
}

void PlayerPersistentData::DailyReward(std::string_view value) { Prefs::shared().setString(prefkeys::DailyReward, value); }

std::vector<std::string> PlayerPersistentData::listShopItemOwned() const {
  std::vector<std::string> owned;
  for (std::string& key :
       split(Prefs::shared().getString(prefkeys::ShopItemOwned, std::string(prefkeys::ShopItemOwnedDefault)), '-'))
    if (std::find(owned.begin(), owned.end(), key) == owned.end()) owned.push_back(std::move(key));
  return owned;
}

void PlayerPersistentData::unlockItem(std::string_view stringData) {
  if (stringData.find('-') != std::string_view::npos) {
    logLine("cannot add \"" + std::string(stringData) + "\" to the owned items: an item key holds no '-'");
    return;
  }
  std::string text;
  for (const std::string& key : listShopItemOwned()) text += key + '-';
  text += stringData;
  Prefs::shared().setString(prefkeys::ShopItemOwned, text);
}

bool PlayerPersistentData::checkBuy(int price) {
  int balance = Coin();
  if (balance < price) return false;
  Coin(balance - price);
  return true;
}

bool PlayerPersistentData::hasShopItem(std::string_view itemString, int id) {
  Prefs& prefs = Prefs::shared();
  if (prefs.getInt(prefkeys::levelVideoUnlocked(itemString), 0) == 1) return true;
  bool inList = false;
  for (const std::string& key : listShopItemOwned())
    if (key == itemString) inList = true;
  if (id == -1 || UnlockAll || inList) prefs.setInt(prefkeys::itemOwned(itemString), 1);
  if (prefs.getInt(prefkeys::itemOwned(itemString), 0) == 1) return true;
  if (id == -1 || UnlockAll) return true;
  return inList;
}

bool PlayerPersistentData::Sound() const { return Prefs::shared().getInt(prefkeys::Sound, 1) == 1; }

void PlayerPersistentData::Sound(bool on) { Prefs::shared().setInt(prefkeys::Sound, on ? 1 : 0); }

bool PlayerPersistentData::Slow() const { return Prefs::shared().getInt(prefkeys::Slow, 1) == 1; }

void PlayerPersistentData::Slow(bool on) { Prefs::shared().setInt(prefkeys::Slow, on ? 1 : 0); }

}  // namespace tumble
