/*
 * Fetches a remote advertising configuration at start and stores its two numbers, and wraps the
 * rewarded video for callers with listeners. start() hands the address to LoadAdsConfig, whose
 * routine waits for the request and passes the body to applyAdsConfig. That one checks the whole
 * document before it writes to PlayerPersistentData, using the saturating helpers to bring numbers
 * into range.
 */
#include "game/host/GOAD.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/RewardSettings.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {

// "onopen" is an integer setting: a fraction is cut toward zero and a number beyond the int range
// holds at its end.
int saturatedInt(const nlohmann::json& v) {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Unsigned comes first because the library counts unsigned values as integers too, and a value
  // above the int64 range would wrap in the branch below. 3000000000 comes out as 2147483647.
  if (v.is_number_unsigned()) return v.get<uint64_t>() > static_cast<uint64_t>(hi) ? static_cast<int>(hi) : v.get<int>();
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    return i > static_cast<int64_t>(hi) ? static_cast<int>(hi) : i < static_cast<int64_t>(lo) ? static_cast<int>(lo)
                                                                                               : static_cast<int>(i);
  }
  // -2.7 becomes -2; the range is tested before the cast because converting an out-of-range double
  // to int is undefined.
  double d = std::trunc(v.get<double>());
  return d >= hi ? static_cast<int>(hi) : d <= lo ? static_cast<int>(lo) : static_cast<int>(d);
}

float saturatedFloat(const nlohmann::json& v) {
  // 1e300 is held at the largest float instead of being narrowed out of range.
  constexpr double top = std::numeric_limits<float>::max();
  double d = v.get<double>();
  return static_cast<float>(d > top ? top : d < -top ? -top : d);
}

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

void GOAD::ShowRewarded(Event<> onCompleted) {
  // The lambda is mutable so that it can raise its own captured copy of the event.
  Constant::openVideo([onCompleted]() mutable {
    logLine("ShowRewarded");
    onCompleted.raise();
  });
}

int GOAD::RewardedLevelPlayToday() const { return PlayerPersistentData::RewardedLevelPlayToday(); }

void GOAD::RewardedLevelPlayToday(int value) { PlayerPersistentData::RewardedLevelPlayToday(value); }

void GOAD::LoadAdsConfig(const std::string& url, std::function<void(const std::string&)> callback) {
  fetch_ = startRoutine(loadFileFromURL(url, std::move(callback)));
}

Routine GOAD::loadFileFromURL(std::string url, std::function<void(const std::string&)> callback) {
  // An empty address ends the routine without running the callback.
  if (url.empty()) co_return;
  std::shared_ptr<const HttpRequest> request = HttpClient::shared().get(url, fetchLimits);
  // Named, not a temporary: GCC 12 destroys a temporary lambda inside a co_await twice. The frame
  // of this routine holds the request, so leaving the scene mid-fetch drops it and cancels it.
  const HttpRequest* pending = request.get();
  std::function<bool()> done = [pending] { return pending->isDone(); };
  co_await waitUntil(std::move(done));
  // Copied out before the request is released, since the callback still needs the text.
  std::string body = request->body();
  request.reset();
  if (callback) callback(body);
}

bool GOAD::applyAdsConfig(const std::string& text) {
  if (text.empty()) return false;
  logLine("ads config: " + oneLine(text));
  // With exceptions turned off, malformed text yields a discarded value, which is tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    logLine("ads config: not JSON; nothing stored");
    return false;
  }
  if (!doc.is_object()) {
    logLine("ads config: not a JSON object; nothing stored");
    return false;
  }
  auto onopen = doc.find("onopen"), timeshow = doc.find("timeshow");
  // Both members are checked before either is stored, so one bad value cannot leave a half-updated
  // pair.
  for (auto it : {onopen, timeshow})
    if (it != doc.end() && !it->is_number()) {
      logLine("ads config: \"" + it.key() + "\" is not a number; nothing stored");
      return false;
    }
  // An absent member is passed on as zero rather than skipped: {"onopen": 2.9} gives 2 and 0.0.
  int open = onopen == doc.end() ? 0 : saturatedInt(*onopen);
  float show = timeshow == doc.end() ? 0.0f : saturatedFloat(*timeshow);
  PlayerPersistentData::OpenAdsOnAwake(open);
  PlayerPersistentData::TimeShowAds(show);
  return true;
}

}  // namespace tumble
