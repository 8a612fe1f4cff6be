#pragma once
// The free-coins video buttons: each asks for a rewarded video and, once it is watched, puts 10000
// coins straight into the saved balance (no coin-change event, no coin achievement; coin displays
// show it when they next read the balance).
#include "engine/core/Behaviour.h"

namespace tumble {

/// 10000 coins for a watched video, with a log line and the host's congratulation tip.
class ShowRewardTip : public Behaviour {
 public:
  static constexpr int kCoins = 10000;
  void GetCoins();
};

/// 10000 coins for a watched video, with a log line.
class PlayVideo : public Behaviour {
 public:
  static constexpr int kCoins = 10000;
  void Play_Video();
};

/// 10000 coins for a watched video.
class GetGold : public Behaviour {
 public:
  static constexpr int kCoins = 10000;
  void VideoEndGetGold();
};

}  // namespace tumble
