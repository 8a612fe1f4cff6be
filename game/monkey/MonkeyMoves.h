#pragma once
// The monkey's player: what it does next, drawn from a random stream of its own (never the
// game's, so the game plays as it would under the same input from anyone). Mostly it taps what can
// be tapped; it also presses the keys the game knows, drags lists and the screen, taps where
// nothing is and waits, and while a run flies it mostly watches, so runs come to their end.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace tumble {

class UISystem;

struct MonkeyMove {
  /// Lines of an input script ("120 tap 640 360"), at the move's frame and after.
  std::vector<std::string> script;
  /// Frames from this move's to the next one's.
  int length = 1;
};

class MonkeyMoves {
 public:
  explicit MonkeyMoves(uint64_t seed) : random_(seed) {}
  /// The move that starts at `frame` (the engine's frame count in this frame's start, before the
  /// input is read); a tap on a widget asks `ui` where the widgets are (none before any screen).
  MonkeyMove next(uint64_t frame, UISystem* ui);

 private:
  int chance(int n) { return random_.range(0, n); }
  Random random_;
};

}  // namespace tumble
