#pragma once
// The advertising controller of a scene. It wraps the host's rewarded video for callers that hold
// a listener list (`ShowRewarded`), and each time it starts it fetches the remote advertising
// configuration and keeps its two values in the saved state. It shows no adverts of its own.
// Callers find the scene's one controller with `inScene`; there is no static instance.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/platform/HttpRequest.h"

namespace tumble {

class GOAD : public Behaviour {
 public:
  /// Takes the address and identifiers from the content's reward settings.
  GOAD();

  /// The first controller in the loaded scenes, or null (with one log line naming `caller`).
  static GOAD* inScene(std::string_view caller);

  /// Address of the remote configuration; empty: nothing is fetched.
  std::string getURL;
  /// The build's advertising identifiers; nothing in the game reads them.
  std::string appId;
  std::string intersitialId;
  std::string rewardedId;
  /// Limits of the fetch (the HTTP client's: 10 s to connect, 30 s in all, 1 MiB).
  HttpOptions fetchLimits;

  /// Plays a rewarded video; once it is watched, logs "ShowRewarded" and fires every listener
  /// `onCompleted` holds then.
  void ShowRewarded(Event<> onCompleted);

  int RewardedLevelPlayToday() const;
  void RewardedLevelPlayToday(int value);

  /// Starts fetching `url` in a routine that hands the body (empty on any failure) to `callback`.
  void LoadAdsConfig(const std::string& url, std::function<void(const std::string&)> callback);
  /// True while a fetch started by this controller is under way.
  bool fetching() const { return isRoutineRunning(fetch_); }

  /// The fetch's callback: stores "onopen" and "timeshow" of a configuration object. An empty text
  /// is ignored; a text that is not a JSON object, or whose two members are not numbers within
  /// their bounds, logs one line and stores nothing. Returns whether anything was stored.
  static bool applyAdsConfig(const std::string& text);

  /// "timeshow" ("TimeShowAds"): seconds of the advertising timing, from 0 to an hour.
  static constexpr double kMaxTimeShowAds = 3600;
  /// Why `seconds` cannot be stored as "TimeShowAds" (NaN, negative, past an hour); none when it can.
  static std::optional<std::string> timeShowAdsProblem(double seconds);
  /// Why `value` (its fraction cut already) cannot be stored as "OpenAdsOnAwake", the advertising
  /// switch: anything but 0 or 1. None when it can.
  static std::optional<std::string> openAdsProblem(double value);

 protected:
  void start() override;

 private:
  Routine loadFileFromURL(std::string url, std::function<void(const std::string&)> callback);
  RoutineId fetch_ = 0;
};

}  // namespace tumble
