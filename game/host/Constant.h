#pragma once
// The bridge to the host activity (the app store build's Android activity, or the desktop host):
// rewarded videos, tips, screen-state notices and the store's answers. Callers use the static
// operations; they go through the scene's instance, whose `isTest` decides the test-mode answers.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tumble {

class Constant : public Behaviour {
 public:
  static Constant* instance();

  bool isTest = true;
  Event<> rewardEvent;

  /// Plays a rewarded video; `call` runs when the host reports it watched (at once in test mode
  /// and off the store build). A later call replaces the pending action.
  static void openVideo(std::function<void()> call);
  static void changeState(int num);
  static void wuchu();

 protected:
  void awake() override;
};

}  // namespace tumble
