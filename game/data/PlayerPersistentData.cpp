/*
 * Gives the game typed access to the player's saved progress, purchases and settings. The
 * accessors go to the shared preference store on each call instead of keeping copies, so a value
 * written by one method is seen at once by the next. Best scores and owned items are single texts
 * with '-' between entries, split on reading and joined again on writing. The balance is read
 * through Coin(), which first repairs a damaged or negative value, and the methods that add or
 * spend coins build on that. storeRunResult gathers the writes at the end of a run into one group.
 */
#include "game/data/PlayerPersistentData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Prefs.h"
#include "game/core/RunResult.h"
#include "game/data/GameFlowData.h"
#include "game/data/ItemKey.h"
#include "game/data/LevelEntry.h"
#include "game/data/PrefKeys.h"
#include "game/data/StoredNumber.h"

namespace tumble {

namespace {

/// The best-score list split into its entries. A '-' is the separator, so a stored negative score
/// ("0:-5") splits into "0:" and "5"; the two are one entry again, else a new best would be written
/// into the first and leave the second behind as an entry of its own ("0:4087-5").
std::vector<std::string> bestScoreEntries(std::string_view text);

// Gives at least one part: an empty text gives one empty part, and "a--b" gives "a", "" and "b".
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

// Undoes split only as long as no part holds the separator itself.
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
  // Empty when the text before the colon is not a number; such an entry matches no level.
  std::optional<int64_t> level;
  // Empty both when the entry has no colon and when the text behind it is not a number.
  std::optional<int64_t> score;
};

// "3:4087:9" reads as level 3 with score 4087, and "3" as level 3 without a score. Where a colon
// is not found, substr takes the npos as "up to the end".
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

std::vector<std::string> bestScoreEntries(std::string_view text) {
  std::vector<std::string> entries;
  for (std::string& part : split(text, '-')) {
    // A whole entry holds a colon and so is never digits alone. A part of digits after an entry
    // ending in ':' must be the rest of a negative score: "1:20-0:-5" splits into "1:20", "0:" and
    // "5", and comes out as "1:20" and "0:-5".
    bool digits = !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && !entries.empty() && entries.back().ends_with(':'))
      entries.back() += "-" + part;
    else
      entries.push_back(std::move(part));
  }
  return entries;
}

void reportDamagedEntry(std::string_view entry) {
  logLine("best-score entry \"" + std::string(entry) + "\" has no readable score; it counts as 0");
}

}  // namespace

PlayerPersistentData* PlayerPersistentData::instance() { return Singleton<PlayerPersistentData>::get(true); }

void PlayerPersistentData::awake() {
  // Only the object whose claim succeeds touches the stored balance.
  if (Singleton<PlayerPersistentData>::claim(this, SingletonLife::Persistent)) settleFirstLaunchBalance();
}

void PlayerPersistentData::onDestroy() { Singleton<PlayerPersistentData>::release(this); }

namespace {

Prefs& store() { return Prefs::shared(); }
int readInt(const prefkeys::IntKey& key) { return store().getInt(key.name, key.def); }
void writeInt(const prefkeys::IntKey& key, int value) { store().setInt(key.name, value); }
std::string readString(const prefkeys::StringKey& key) { return store().getString(key.name, std::string(key.def)); }
// A flag never stored reads as 0, and any number other than 1 also counts as not set.
bool flag(const std::string& key) { return store().getInt(key, 0) == 1; }
void setFlag(const std::string& key) { store().setInt(key, 1); }

}  // namespace

void PlayerPersistentData::saveTogether(const std::function<void()>& writes) { Prefs::shared().together(writes); }

namespace {

// The result is a view into the caller's text. The casts are needed because isspace is undefined
// for negative values, which bytes above 127 can be as plain char.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// A balance stored as another type than an int (by hand, by an older build, in a damaged store) read
// as the default would be lost at the next write. What it says is kept: a float or a text of a
// number is its whole coins, stored back as an int at once; anything else is moved to
// "CoinUnreadable" as it was, and the balance starts again from 0. Either way with one log line.
void settleStoredBalanceType() {
  const PrefValue* v = store().find(prefkeys::Coin.name);
  // No stored balance, or one that is already an int, needs no repair. This is the usual way out,
  // as the check runs on each read of the balance.
  if (!v || std::holds_alternative<int32_t>(*v)) return;
  // Put into words before any write, since the log lines come after the stored value has been
  // replaced.
  const std::string was = std::string(prefTypeName(prefTypeOf(*v))) + " \"" + formatPrefValue(*v) + "\"";
  std::optional<double> coins;
  if (const float* f = std::get_if<float>(v)) {
    // An infinite float or a NaN leaves coins empty and so ends up among the unreadable values.
    if (std::isfinite(*f)) coins = *f;
  } else if (const std::string* text = std::get_if<std::string>(v)) {
    // Whole numbers are tried first because a float would lose digits: 16777217 would become
    // 16777216.
    if (std::optional<int64_t> whole = parseStoredInteger(*text))
      coins = static_cast<double>(*whole);
    else if (auto number = parsePrefValue(trimmed(*text), PrefType::Float);
             number && std::isfinite(std::get<float>(*number)))
      coins = std::get<float>(*number);
  }
  if (coins) {
    // The clamp comes before the cast, as converting a double outside the int range is undefined.
    // 12.9 becomes 12 and 3000000000 becomes 2147483647. A negative amount passes through here and
    // is raised to 0 by Coin().
    double whole = std::trunc(std::clamp(*coins, -2147483648.0, 2147483647.0));
    writeInt(prefkeys::Coin, static_cast<int>(whole));
    logLine("the balance was stored as the " + was + "; it is kept as " + std::to_string(static_cast<int>(whole)) +
            " coins");
    return;
  }
  // Must come before the next write, which replaces the value being copied.
  store().setString(prefkeys::CoinUnreadable.name, formatPrefValue(*v));
  writeInt(prefkeys::Coin, 0);
  logLine("the balance was stored as the " + was + ", which says no number of coins; it is kept under " +
          std::string(prefkeys::CoinUnreadable.name) + " and the balance starts again from 0");
}

}  // namespace

// The type is settled first, so that the int reads below see the player's real balance. A negative
// balance is set to 0 in the store as well as in the result; the other methods count on a balance
// of at least 0.
int PlayerPersistentData::Coin() {
  settleStoredBalanceType();
  if (readInt(prefkeys::Coin) < 0) writeInt(prefkeys::Coin, 0);
  return readInt(prefkeys::Coin);
}

// Spending counts as a gain of 0: going from 100 to 70 reports 0, from 100 to 130 reports 30.
// Listeners are called last, so one that reads the balance finds the new value in the store.
void PlayerPersistentData::Coin(int value) {
  int balance = Coin();
  int gain = value > balance ? value - balance : 0;  // balance >= 0, so this cannot overflow
  logLine("coin gain " + std::to_string(gain));
  if (GameFlowData* flow = GameFlowData::instance()) flow->UpdateAchievement(7, gain);
  writeInt(prefkeys::Coin, value);
  if (OnCoinChange.hasListeners()) OnCoinChange.raise(value);
}

// Adds in 64 bits and then limits the sum, so 2147483000 plus 1000 gives 2147483647 and does not
// wrap to a negative balance.
int PlayerPersistentData::addCoins(int balance, int amount) {
  return saturateToInt32(static_cast<int64_t>(balance) + amount);
}

// Unlike Coin(value), this neither counts towards achievement 7 nor calls the OnCoinChange
// listeners.
void PlayerPersistentData::grantCoins(int amount) {
  int balance = Coin();
  int granted = addCoins(balance, amount);
  // Logs what was really added after the limit: a grant of 100 on a balance of 2147483600 shows as
  // 47.
  logLine("coin grant " + std::to_string(static_cast<int64_t>(granted) - balance));
  writeInt(prefkeys::Coin, granted);
}

void PlayerPersistentData::settleFirstLaunchBalance() {
  // Tests for the key and not for its value, so a player who has spent everything does not get the
  // starting coins again.
  if (store().hasKey(prefkeys::Coin.name)) return;
  logLine("first launch: the balance starts at " + std::to_string(prefkeys::CoinFirstLaunch) + " coins");
  writeInt(prefkeys::Coin, prefkeys::CoinFirstLaunch);
}

std::vector<std::string> PlayerPersistentData::BestScore() { return bestScoreEntries(readString(prefkeys::BestScore)); }

void PlayerPersistentData::BestScore(const std::vector<std::string>& entries) {
  store().setString(prefkeys::BestScore.name, join(entries, '-'));
}

// The first entry of the level counts; a later one for the same level is not looked at.
int PlayerPersistentData::getBestScore(int levelID) {
  for (const std::string& entry : BestScore()) {
    BestEntry e = readEntry(entry);
    // An empty optional is unequal to every number, so entries with an unreadable level are passed
    // over here.
    if (e.level != levelID) continue;
    if (!e.score) {
      reportDamagedEntry(entry);
      return 0;
    }
    return saturateToInt32(*e.score);
  }
  return 0;
}

int PlayerPersistentData::getBestDistance(int levelID) {
  // A negative stored distance reads as 0.
  return std::max(0, store().getInt(prefkeys::bestDistance(levelID), 0));
}

bool PlayerPersistentData::setBestDistance(int levelID, float distance) {
  // Written as a negated "less than" so that NaN is refused too. The int maximum rounds up to
  // 2147483648 as a float, so a distance just below it still fits an int.
  if (!(distance < static_cast<float>(std::numeric_limits<int32_t>::max()))) return false;
  int whole = static_cast<int>(std::floor(distance));
  // Distances are compared in whole units: after 12.3 is stored as 12, a run of 12.9 is no new
  // best. As the old best is at least 0, a distance below 1 is not stored.
  if (whole <= getBestDistance(levelID)) return false;
  store().setInt(prefkeys::bestDistance(levelID), whole);
  return true;
}

// Makes the same decision as setBestScore without writing. A level with no entry is beaten by any
// score, even 0, and so is an entry whose score cannot be read.
bool PlayerPersistentData::beatsBestScore(int levelID, int64_t score) {
  if (levelID < 0) return false;
  // Limited just as setBestScore does before storing; otherwise a score above the limit would seem
  // to beat a stored 2147483647 every time.
  int64_t stored = std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max());
  for (const std::string& entry : BestScore()) {
    BestEntry e = readEntry(entry);
    if (e.level == levelID) return !e.score || *e.score < stored;
  }
  return true;
}

void PlayerPersistentData::storeRunResult(const RunResult& r) {
  // A replayed run leaves no trace: no score, no achievements and no coins.
  if (r.replayed) return;
  saveTogether([this, &r] {
    setBestScore(r.levelID, r.score.totalScore);
    // Without a GameFlowData the achievements are skipped, while the score above and the coins
    // below are still stored.
    if (GameFlowData* flow = GameFlowData::instance()) {
      flow->UpdateAchievement(0, 1);
      flow->UpdateAchievement(1, r.score.totalScore);
      flow->UpdateAchievement(2, r.bonesBroken);
      flow->UpdateAchievement(3, r.partsTorn);
      flow->UpdateAchievement(4, math::roundToEven(r.airTime));
      flow->UpdateAchievement(5, math::truncate(r.flips));
      flow->UpdateAchievement(6, r.vehicleBreaks);
    }
    // Through `Coin`: the counter hears of it and achievement 7 counts the gain.
    Coin(addCoins(Coin(), r.coinEarnedAmount));
  });
}

// Returns true only when the list was changed. The entry is replaced in its place: with
// "0:100-1:50", a score of 80 on level 1 gives "0:100-1:80".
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
    // A damaged entry is reported and then overwritten by the new score, even when that is 0.
    if (!e.score) reportDamagedEntry(entry);
    // An equal score is not a new best and causes no write.
    if (e.score && *e.score >= stored) return false;
    entry = newEntry;
    BestScore(entries);
    return true;
  }
  entries.push_back(newEntry);
  BestScore(entries);
  return true;
}

std::string PlayerPersistentData::DailyReward() { return readString(prefkeys::DailyReward); }

void PlayerPersistentData::DailyReward(std::string_view value) { store().setString(prefkeys::DailyReward.name, value); }

std::vector<std::string> PlayerPersistentData::listShopItemOwned() {
  // Repeats are found in a set: a search of the list so far for each key made a list of 100,000
  // keys cost 10^10 comparisons, on every frame that asked.
  std::vector<std::string> owned;
  // The views point into the strings of parts, which stays unchanged during the loop. Views into
  // owned would break, because its strings move when the vector grows.
  std::unordered_set<std::string_view> seen;
  std::vector<std::string> parts = split(readString(prefkeys::ShopItemOwned), '-');
  for (const std::string& key : parts)
    if (seen.insert(key).second) owned.push_back(key);
  return owned;
}

// Rewrites the whole list, which also drops stored repeats. The new key is not checked against the
// list; if it was there already, listShopItemOwned drops the second one on the next read.
void PlayerPersistentData::unlockItem(std::string_view stringData) {
  if (stringData.find('-') != std::string_view::npos) {
    logLine("cannot add \"" + std::string(stringData) + "\" to the owned items: an item key holds no '-'");
    return;
  }
  std::string text;
  for (const std::string& key : listShopItemOwned()) text += key + '-';
  text += stringData;
  store().setString(prefkeys::ShopItemOwned.name, text);
}

// A price equal to the balance is accepted and leaves 0. The payment goes through Coin(value), so
// the listeners hear of it.
bool PlayerPersistentData::checkBuy(int price) {
  int balance = Coin();
  if (balance < price) return false;
  Coin(balance - price);
  return true;
}

// This query can also write: an item found to be owned gets its own flag, which from then on
// answers for it without the list.
bool PlayerPersistentData::hasShopItem(std::string_view itemString, int id) {
  // A level unlocked by video is answered here and gets no owned flag.
  if (levelVideoUnlocked(itemString)) return true;
  // Looked for in the stored text as it is, without making the list: the shops ask for every item
  // on every frame.
  const std::string owned = readString(prefkeys::ShopItemOwned);
  bool inList = false;
  // Compares whole pieces between the separators, so looking for "a1" does not match an entry
  // "a10".
  for (size_t from = 0; !inList;) {
    size_t at = owned.find('-', from);
    inList =
        std::string_view(owned).substr(from, at == std::string::npos ? std::string::npos : at - from) == itemString;
    if (at == std::string::npos) break;
    from = at + 1;
  }
  // An id of -1 counts as owned by everyone. As the flag is stored, items asked for while
  // UnlockAll is on stay owned after it is turned off.
  if (id == -1 || UnlockAll || inList) setOwnedFlag(itemString);
  if (ownedFlag(itemString)) return true;
  // Reached only when the flag just written does not read back as set; the answer is still yes.
  if (id == -1 || UnlockAll) return true;
  return inList;
}

bool PlayerPersistentData::hasLevel(const LevelEntry& level) {
  // The player's own levels are answered before the store is asked, so no owned flag is written
  // for them.
  return level.userMade || hasShopItem(ItemKey{SHOP_TYPE::LEVEL, level.levelID}.text(), level.levelID);
}

bool PlayerPersistentData::ownedFlag(std::string_view itemKey) { return flag(prefkeys::itemOwned(itemKey)); }
void PlayerPersistentData::setOwnedFlag(std::string_view itemKey) { setFlag(prefkeys::itemOwned(itemKey)); }

bool PlayerPersistentData::levelVideoUnlocked(std::string_view itemKey) {
  return flag(prefkeys::levelVideoUnlocked(itemKey));
}
void PlayerPersistentData::setLevelVideoUnlocked(std::string_view itemKey) {
  setFlag(prefkeys::levelVideoUnlocked(itemKey));
}

bool PlayerPersistentData::paidInGameplay(E_Item category, int id) {
  return flag(prefkeys::paidInGameplay(category, id));
}
void PlayerPersistentData::setPaidInGameplay(E_Item category, int id) {
  setFlag(prefkeys::paidInGameplay(category, id));
}

bool PlayerPersistentData::videoWatched(E_Item category) {
  // The category's number is the index into the key table, so each category passed in needs an
  // entry there.
  return readInt(prefkeys::VideoWatched[static_cast<size_t>(category)]) == 1;
}
void PlayerPersistentData::setVideoWatched(E_Item category) {
  writeInt(prefkeys::VideoWatched[static_cast<size_t>(category)], 1);
}

bool PlayerPersistentData::selectPropsCoinBtn(int index) { return flag(prefkeys::selectPropsCoinBtn(index)); }

int PlayerPersistentData::unlockMissionRuns(SHOP_TYPE type, int id) {
  // An item with no stored count has 0 runs.
  return store().getInt(prefkeys::unlockMission(type, id), 0);
}
void PlayerPersistentData::unlockMissionRuns(SHOP_TYPE type, int id, int runs) {
  store().setInt(prefkeys::unlockMission(type, id), runs);
}

std::string PlayerPersistentData::achievementRecord(std::string_view key) {
  return store().getString(key, std::string(prefkeys::AchievementRecordDefault));
}
void PlayerPersistentData::achievementRecord(std::string_view key, std::string_view record) {
  store().setString(key, record);
}

bool PlayerPersistentData::Sound() { return readInt(prefkeys::Sound) == 1; }
void PlayerPersistentData::Sound(bool on) { writeInt(prefkeys::Sound, on ? 1 : 0); }
bool PlayerPersistentData::Slow() { return readInt(prefkeys::Slow) == 1; }
void PlayerPersistentData::Slow(bool on) { writeInt(prefkeys::Slow, on ? 1 : 0); }

int PlayerPersistentData::music() { return readInt(prefkeys::Music); }
void PlayerPersistentData::music(int value) { writeInt(prefkeys::Music, value); }
// Tells a value that was never stored from one that equals the default, which music() alone cannot
// show.
bool PlayerPersistentData::hasMusic() { return store().hasKey(prefkeys::Music.name); }

// No stored language gives an empty optional, which differs from a stored empty text.
std::optional<std::string> PlayerPersistentData::lang() {
  if (!store().hasKey(prefkeys::Lang.name)) return std::nullopt;
  return readString(prefkeys::Lang);
}
void PlayerPersistentData::lang(std::string_view code) { store().setString(prefkeys::Lang.name, code); }
// Asks for the stored choice, not for the pack in use; chinesePackSelected answers the latter.
// With nothing stored the comparison is false.
bool PlayerPersistentData::chineseChosen() { return lang() == "zh"; }

std::string PlayerPersistentData::Face() { return readString(prefkeys::Face); }
void PlayerPersistentData::Face(std::string_view pictureName) { store().setString(prefkeys::Face.name, pictureName); }
std::filesystem::path PlayerPersistentData::dataFolder() {
  // An empty path means that the store is not open and there is no folder to use.
  return store().isOpen() ? store().filePath().parent_path() : std::filesystem::path();
}

int PlayerPersistentData::RateTheGame() { return readInt(prefkeys::RateTheGame); }
void PlayerPersistentData::RateTheGame(int value) { writeInt(prefkeys::RateTheGame, value); }
float PlayerPersistentData::TimeShowAds() {
  return store().getFloat(prefkeys::TimeShowAds.name, prefkeys::TimeShowAds.def);
}
void PlayerPersistentData::TimeShowAds(float value) { store().setFloat(prefkeys::TimeShowAds.name, value); }
int PlayerPersistentData::OpenAdsOnAwake() { return readInt(prefkeys::OpenAdsOnAwake); }
void PlayerPersistentData::OpenAdsOnAwake(int value) { writeInt(prefkeys::OpenAdsOnAwake, value); }
int PlayerPersistentData::RewardedLevelPlayToday() { return readInt(prefkeys::RewardedLevelPlayToday); }
void PlayerPersistentData::RewardedLevelPlayToday(int value) { writeInt(prefkeys::RewardedLevelPlayToday, value); }
int PlayerPersistentData::UnlockNow() { return readInt(prefkeys::UnlockNow); }
void PlayerPersistentData::UnlockNow(int value) { writeInt(prefkeys::UnlockNow, value); }

std::optional<std::pair<int, int>> PlayerPersistentData::windowSize() {
  int w = readInt(prefkeys::WindowWidth), h = readInt(prefkeys::WindowHeight);
  // Both sides must be positive; a width without a height counts as no stored size.
  if (w <= 0 || h <= 0) return std::nullopt;
  return std::pair{w, h};
}
void PlayerPersistentData::windowSize(int width, int height) {
  writeInt(prefkeys::WindowWidth, width);
  writeInt(prefkeys::WindowHeight, height);
}
bool PlayerPersistentData::fullscreen() { return readInt(prefkeys::Fullscreen) == 1; }
void PlayerPersistentData::fullscreen(bool on) { writeInt(prefkeys::Fullscreen, on ? 1 : 0); }
bool PlayerPersistentData::hintLaunchSeen() { return readInt(prefkeys::HintLaunchSeen) == 1; }
void PlayerPersistentData::hintLaunchSeen(bool seen) { writeInt(prefkeys::HintLaunchSeen, seen ? 1 : 0); }
bool PlayerPersistentData::hintPushSeen() { return readInt(prefkeys::HintPushSeen) == 1; }
void PlayerPersistentData::hintPushSeen(bool seen) { writeInt(prefkeys::HintPushSeen, seen ? 1 : 0); }

// The setters above only change values in the store; this asks it to save them.
void PlayerPersistentData::flush() { store().save(); }

}  // namespace tumble
