#pragma once
// The free-coins video buttons: each asks for a rewarded video and, once it is watched, puts 10000
// coins straight into the saved balance (no coin-change event, no coin achievement; coin displays
// show it when they next read the balance). Each raises `granted` with the coins after its grant,
// for the screen to say what was given.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tumble {

/// 10000 coins for a watched video, with a log line and the host's congratulation tip (the pack's
/// text; the Chinese pack's reads "恭喜获得10000金币").
class ShowRewardTip : public Behaviour {
 public:
  static constexpr int kCoins = 10000;
  static constexpr const char* kTipKey = "congrats10000";
  Event<int> granted;
  void GetCoins();
};

/// 10000 coins for a watched video, with a log line.
class PlayVideo : public Behaviour {
 public:
  static constexpr int kCoins = 10000;
  Event<int> granted;
  void Play_Video();
};

/// 10000 coins for a watched video.
class GetGold : public Behaviour {
 public:
  static constexpr int kCoins = 10000;
  Event<int> granted;
  void VideoEndGetGold();
};

}  // namespace tumble
