#pragma once
// The host activity: what the Android activity around the game answers and does (store channel,
// age rating, reward flag, rewarded videos, tips, privacy, age and more-games pages, exit, screen
// states, its own native adverts). After a watched video the activity sends the message
// "RewardSuccess" to a receiver object, which the game names here.
//
// The engine holds one host as a service. `DesktopHost` is the one for machines without Android.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace tumble {

class HostActivity : public EngineService {
 public:
  /// The message a watched video sends to the receiver object.
  static constexpr std::string_view kRewardMessage = "RewardSuccess";

  /// The host of the current engine; a `DesktopHost` with default options (a machine that is not
  /// Android) is installed on first use when none was.
  static HostActivity& shared();
  /// Makes `host` the current engine's host; asserts that none is installed yet.
  static HostActivity& install(std::unique_ptr<HostActivity> host);

  /// Whether rewarded videos are offered.
  virtual bool getReward() = 0;
  /// The app store the build is for ("none", "overseas", "oppo", "vivo", "hw", "hwiaa", "hwedu",
  /// "xiaomi").
  virtual std::string getChannel() = 0;
  /// The age rating of the player in years.
  virtual int getAge() = 0;
  /// Shows a rewarded video; once it has been watched, "RewardSuccess" goes to the receiver.
  virtual void openVideo() = 0;
  /// A short tip over the game.
  virtual void showTip(const std::string& text) = 0;
  /// What the game shows now, as a screen-state number.
  virtual void changeState(int state) = 0;
  /// Leaves the application.
  virtual void exit() = 0;
  virtual void moreGame() = 0;
  /// The privacy policy page.
  virtual void clickYS() = 0;
  /// The age-rating page.
  virtual void clickAge() = 0;
  /// The activity's own advert trigger after some clicks.
  virtual void wuchu() = 0;
  virtual void openNativeIcon() = 0;
  virtual void closeNativeIcon() = 0;

  /// The name of the scene object that receives "RewardSuccess" (default "RewardNode").
  void setRewardReceiver(std::string objectName) { receiver_ = std::move(objectName); }
  const std::string& rewardReceiver() const { return receiver_; }

 protected:
  /// Sends "RewardSuccess" to the active object named by `rewardReceiver` (in any loaded scene, the
  /// persistent one first). Returns false, with one log line, when there is none.
  bool sendRewardSuccess();

 private:
  std::string receiver_ = "RewardNode";
};

}  // namespace tumble
