#pragma once
// The online bonus's clock: every 300 seconds of real time the application has run (through pause
// and slow motion) a random amount of coins is ready to be taken. One controller lives for the whole
// run of the application; the wait starts over when the application starts and after each bonus.
#include <functional>

#include "engine/core/Behaviour.h"

namespace tumble {

class OnlineBonusController : public Behaviour {
 public:
  /// The coins on offer are drawn from kMinReward to kMaxReward, both included.
  static constexpr int kMinReward = 1000;
  static constexpr int kMaxReward = 4999;

  static OnlineBonusController* instance();

  /// Real seconds between two bonuses.
  float rewardDuration = 300;
  /// Real seconds since the application started when the current wait began.
  double lastTimeGetReward = 0;
  /// The coins on offer.
  int nextReward = kMinReward;

  /// Seconds of the wait left, from 0 to `rewardDuration`.
  double GetTimeLeft() const;
  bool ready() const { return GetTimeLeft() <= 0; }
  /// Starts the next wait with a new amount.
  void restart();

  /// Real seconds since the application started; tests put a clock of their own in its place.
  static double now();
  static void setClock(std::function<double()> clock);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tumble
