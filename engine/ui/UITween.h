#pragma once
// Base of the UI tweens: a factor runs from 0 to 1 over `duration` seconds after `delay`, eased by
// `curve` (or `ease`), and the subclass applies the value between its `from` and `to`. `Once`
// stops at the end and raises `onFinished`; `Loop` starts over; `PingPong` turns back at each
// end. Game time by default; `ignoreTimeScale` runs it on real time, through pauses and slow
// motion. A tween runs while it is enabled: `playForward` and `playReverse` enable it.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"

namespace tumble {

enum class UITweenStyle { Once, Loop, PingPong };

class UITween : public Behaviour {
 public:
  float duration = 1;  ///< seconds
  float delay = 0;     ///< seconds before it starts moving, counted from each play
  UITweenStyle style = UITweenStyle::Once;
  Ease ease = Ease::Linear;
  /// Overrides `ease` when set: maps the factor (0..1) to the amount applied (may overshoot);
  /// engine/tween's easings and key-framed curves fit (`[&](float t) { return curve.evaluate(t); }`).
  std::function<float(float)> curve;
  bool ignoreTimeScale = false;
  /// Raised when a `Once` tween reaches its end (either end, when playing in reverse).
  Event<> onFinished;

  /// 0 at `from`, 1 at `to`.
  float tweenFactor() const { return factor_; }
  bool playingForward() const { return direction_ > 0; }
  /// Starts playing towards `to` from where it is.
  void playForward() { play(true); }
  /// Starts playing back towards `from` from where it is.
  void playReverse() { play(false); }
  void play(bool forward);
  /// Puts the factor at the start of the way it was last played (0 forward, 1 reverse) and applies
  /// it; the delay counts again. A ping-pong on its way back starts over from that start too,
  /// going its played way again.
  void resetToBeginning();
  /// Applies the value at `factor` without playing.
  void sample(float factor);

 protected:
  void update() override;
  /// Applies the eased amount (0 at `from`, 1 at `to`).
  virtual void apply(float amount) = 0;

 private:
  float factor_ = 0;
  float direction_ = 1;       // the way it moves now (a ping-pong turns it at each end)
  float playedDirection_ = 1;  // the way it was played
  float delayLeft_ = -1;  // below 0: the delay is still to be taken from `delay`
};

}  // namespace tumble
