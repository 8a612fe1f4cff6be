/*
 * Reads the reward and advertising values from JSON over an object that starts with the defaults,
 * and shares the result through the engine's resources. readRewardSettings only builds the object;
 * useRewardSettings registers it, and rewardSettings looks it up again on each call.
 * overrideAdsConfigURL edits the object registered at that moment, so it has to run after
 * useRewardSettings to affect the loaded settings.
 */
#include "game/data/RewardSettings.h"

#include "engine/core/Engine.h"
#include "game/data/ContentReader.h"

namespace tumble {

namespace {

constexpr const char* kResource = "rewardSettings";

// An identifier or address may be empty (the build has none), so ContentReader::text, which
// wants one, does not fit.
void readString(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key,
                std::string& out) {
  // An absent key leaves `out` at its default; a value of the wrong type is reported and also
  // leaves it.
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_string()) {
    r.problem(ContentReader::child(path, key), "expected a string, found " + ContentReader::describe(*it));
    return;
  }
  out = it->get<std::string>();
}

// Null when there is no engine or nothing is registered, which lets rewardSettings answer even
// before an engine exists.
std::shared_ptr<RewardSettings> current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->resources().get<RewardSettings>(kResource, true) : nullptr;
}

}  // namespace

std::shared_ptr<RewardSettings> readRewardSettings(const std::filesystem::path& contentDir, ContentProblems& problems) {
  ContentReader r(kRewardSettingsFile, problems);
  auto doc = r.readFile(contentDir / kRewardSettingsFile);
  if (!doc || !r.expectObject(*doc, "/")) return nullptr;
  r.rejectUnknownMembers(*doc, "", {"comment", "ads", "listReward", "coins", "propLocksChecked"});
  auto settings = std::make_shared<RewardSettings>();
  if (const nlohmann::json* ads = r.object(*doc, "", "ads")) {
    r.rejectUnknownMembers(*ads, "/ads", {"getURL", "appId", "intersitialId", "rewardedId"});
    readString(r, *ads, "/ads", "getURL", settings->getURL);
    readString(r, *ads, "/ads", "appId", settings->appId);
    readString(r, *ads, "/ads", "intersitialId", settings->intersitialId);
    readString(r, *ads, "/ads", "rewardedId", settings->rewardedId);
    if (!settings->getURL.empty() && !settings->getURL.starts_with("https://"))
      r.problem("/ads/getURL", "expected an https:// address or nothing, found \"" + settings->getURL + "\"");
  }
  if (const nlohmann::json* days = r.array(*doc, "", "listReward")) {
    // The defaults go first, so the file's days replace them instead of following them.
    settings->listReward.clear();
    if (days->size() < 6) r.problem("/listReward", "expected at least six days, found " + std::to_string(days->size()));
    for (size_t i = 0; i < days->size(); ++i) {
      const nlohmann::json& d = (*days)[i];
      // The type test comes first because get would throw on a text. Reading 64 bits before
      // narrowing lets 2147483648 be seen as too large instead of wrapping.
      if (!d.is_number_integer() || d.get<int64_t>() < 0 || d.get<int64_t>() > INT32_MAX) {
        r.problem(ContentReader::child("/listReward", i), "expected coins from 0 to 2147483647, found " +
                                                               ContentReader::describe(d));
        // Going on reports every bad day in one pass. The gap this leaves in the list does no
        // harm, as a reported problem makes the function return null.
        continue;
      }
      settings->listReward.push_back(static_cast<int>(d.get<int64_t>()));
    }
  }
  // The `contains` tests make this group, its figures and propLocksChecked optional: what is
  // absent keeps its default.
  if (const nlohmann::json* coins = doc->contains("coins") ? r.object(*doc, "", "coins") : nullptr) {
    r.rejectUnknownMembers(*coins, "/coins", {"videoRetry", "videoList", "notEnough"});
    const std::pair<const char*, int*> figures[] = {{"videoRetry", &settings->videoRetryCoins},
                                                    {"videoList", &settings->videoListCoins},
                                                    {"notEnough", &settings->notEnoughCoins}};
    for (auto [key, out] : figures)
      if (coins->contains(key))
        if (auto v = r.integer(*coins, "/coins", key, 0)) *out = *v;
  }
  if (doc->contains("propLocksChecked"))
    if (auto v = r.integer(*doc, "", "propLocksChecked", 0, 1000)) settings->propLocksChecked = *v;
  // One problem refuses the whole file, so a caller gets complete settings or none.
  if (r.problemCount() > 0) return nullptr;
  return settings;
}

// The reference points into the registered object or the static defaults, and does not itself keep
// the registered object alive. Read it afresh rather than holding it across a call to
// useRewardSettings.
const RewardSettings& rewardSettings() {
  static const RewardSettings defaults;
  auto s = current();
  return s ? *s : defaults;
}

void useRewardSettings(std::shared_ptr<RewardSettings> settings) {
  Engine::current().resources().add<RewardSettings>(kResource, std::move(settings));
}

void overrideAdsConfigURL(std::string url) {
  auto s = current();
  if (!s) {
    s = std::make_shared<RewardSettings>();
    // `s` is passed as a copy of the pointer, so the address set below lands in the registered
    // object.
    useRewardSettings(s);
  }
  s->getURL = std::move(url);
}

}  // namespace tumble
