/*
 * Fetches a remote advertising configuration over HTTP and keeps its two values in the player's
 * persistent data, and passes rewarded videos on to the host bridge. Starting the controller
 * launches a routine that waits for the response and hands its body to the parser. The parser
 * checks both values before it writes either, so a rejected text leaves the stored state as it
 * was. Fetch and video share no state.
 */
#include "game/host/GOAD.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/RewardSettings.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {

// The text is outside input: kept to one log line whatever it holds.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

}  // namespace

GOAD::GOAD() {
  const RewardSettings& s = rewardSettings();
  getURL = s.getURL;
  appId = s.appId;
  intersitialId = s.intersitialId;
  rewardedId = s.rewardedId;
}

GOAD* GOAD::inScene(std::string_view caller) {
  Engine* e = Engine::currentOrNull();
  GOAD* goad = e ? e->scenes().findObjectOfType<GOAD>() : nullptr;
  if (!goad) logLine(std::string(caller) + ": no GOAD in the scene, no video");
  return goad;
}

void GOAD::start() {
  LoadAdsConfig(getURL, [](const std::string& text) { applyAdsConfig(text); });
}

// The listener list travels inside the callback, so it lives as long as the bridge keeps the
// action pending. A second call before the first video is watched replaces the first, whose
// listeners then never fire. Without a live host the listeners run before this returns.
void GOAD::ShowRewarded(Event<> onCompleted) {
  Constant::openVideo([onCompleted]() mutable {
    logLine("ShowRewarded");
    onCompleted.raise();
  });
}

int GOAD::RewardedLevelPlayToday() const { return PlayerPersistentData::RewardedLevelPlayToday(); }

void GOAD::RewardedLevelPlayToday(int value) { PlayerPersistentData::RewardedLevelPlayToday(value); }

void GOAD::LoadAdsConfig(const std::string& url, std::function<void(const std::string&)> callback) {
  // Only the newest routine's id is kept, so `fetching` tells nothing of an earlier fetch still
  // waiting.
  fetch_ = startRoutine(loadFileFromURL(url, std::move(callback)));
}

Routine GOAD::loadFileFromURL(std::string url, std::function<void(const std::string&)> callback) {
  if (url.empty()) co_return;
  std::shared_ptr<const HttpRequest> request = HttpClient::shared().get(url, fetchLimits);
  // Named, not a temporary: GCC 12 destroys a temporary lambda inside a co_await twice. The frame
  // of this routine holds the request, so leaving the scene mid-fetch drops it and cancels it.
  const HttpRequest* pending = request.get();
  std::function<bool()> done = [pending] { return pending->isDone(); };
  co_await waitUntil(std::move(done));
  // The body is copied out because the next line lets go of the request that owns it.
  std::string body = request->body();
  request.reset();
  if (callback) callback(body);
}

bool GOAD::applyAdsConfig(const std::string& text) {
  if (text.empty()) return false;
  logLine("ads config: " + oneLine(text));
  // With exceptions off, malformed text comes back as a discarded value instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    logLine("ads config: not JSON; nothing stored");
    return false;
  }
  if (!doc.is_object()) {
    logLine("ads config: not a JSON object; nothing stored");
    return false;
  }
  // A missing member counts as 0 and is stored as such: {"onopen": 1} also sets the time to 0. A
  // JSON true is not a number and is refused.
  auto onopen = doc.find("onopen"), timeshow = doc.find("timeshow");
  for (auto it : {onopen, timeshow})
    if (it != doc.end() && !it->is_number()) {
      logLine("ads config: \"" + it.key() + "\" is not a number; nothing stored");
      return false;
    }
  // "onopen" is taken as an integer, its fraction cut toward zero.
  double open = onopen == doc.end() ? 0 : std::trunc(onopen->get<double>());
  double show = timeshow == doc.end() ? 0 : timeshow->get<double>();
  // Runs before the casts and both stores: {"onopen": 1, "timeshow": 4000} stores neither value.
  for (auto problem : {openAdsProblem(open), timeShowAdsProblem(show)})
    if (problem) {
      logLine("ads config: " + *problem + "; nothing stored");
      return false;
    }
  PlayerPersistentData::OpenAdsOnAwake(static_cast<int>(open));
  PlayerPersistentData::TimeShowAds(static_cast<float>(show));
  return true;
}

std::optional<std::string> GOAD::timeShowAdsProblem(double seconds) {
  // NaN fails both comparisons and so falls through to the message.
  if (seconds >= 0 && seconds <= kMaxTimeShowAds) return std::nullopt;
  return "\"timeshow\" is seconds from 0 to " + std::to_string(static_cast<int>(kMaxTimeShowAds)) + ", not " +
         fmt::format("{}", seconds);
}

std::optional<std::string> GOAD::openAdsProblem(double value) {
  // Exact comparison works because the caller has cut the fraction: 1.9 arrives as 1 and passes,
  // 2.5 arrives as 2 and is refused.
  if (value == 0 || value == 1) return std::nullopt;
  return "\"onopen\" is a switch, 0 or 1, not " + fmt::format("{}", value);
}

}  // namespace tumble
