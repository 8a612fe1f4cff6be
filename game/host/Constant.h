#pragma once
// The bridge to the host activity (the store build's Android activity, or the desktop host):
// rewarded videos, tips, screen-state notices and the store's answers. Callers use the static
// operations, which go through the scene's instance; with none, they answer as in test mode.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tumble {

class Constant : public Behaviour {
 public:
  static Constant* instance();

  /// Test mode: the host is not asked; every answer is the test answer.
  bool isTest = true;
  /// The last answers of the host.
  bool bReward = true;
  std::string sChannel = "xiaomi";
  int nAge = 8;
  /// Fired when the host reports a watched video; holds the pending reward only.
  Event<> rewardEvent;

  static bool getReward();
  static std::string getChannel();
  static int getAge();
  /// Plays a rewarded video; `call` runs when the host reports it watched (at once in test mode
  /// and off the store build). A later call replaces the pending action.
  static void openVideo(std::function<void()> call);
  static void showTip(const std::string& s);
  /// Whether calls reach the host (a bridge outside test mode): otherwise a tip shows nothing.
  static bool callsHost();
  static void changeState(int num);
  static void exit();
  static void moreGame();
  static void clickYS();
  static void clickAge();
  static void wuchu();
  static void openNativeIcon();
  static void closeNativeIcon();

 protected:
  void awake() override;
};

}  // namespace tumble
