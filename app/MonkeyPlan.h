#pragma once
// How the monkey's play is cut into starts of the game, each a player's sitting: how long it
// lasts, the store channel of the build, the day on the device's clock (the next sitting may be
// the same day or a day or two later), the device's language and the window's size. All of it
// drawn from the monkey's seed, so a seed plays the same starts every time.
#include <cstdint>
#include <string>

#include "engine/core/Random.h"

struct MonkeyStartPlan {
  int number = 1;  ///< from 1
  int frames = 0;
  std::string channel;  ///< empty: the plain desktop build, no channel given; else a store build
  std::string date;     ///< YYYY-MM-DD
  std::string systemLang;
  int width = 1280, height = 720;
  uint64_t gameSeed = 1, movesSeed = 1;
};

class MonkeyPlanner {
 public:
  /// A `channel` or a size (`width` above 0) given keeps every start on it.
  MonkeyPlanner(uint64_t seed, std::string channel, int width, int height);
  /// The next start, at most `framesLeft` frames long.
  MonkeyStartPlan next(int framesLeft);

 private:
  tumble::Random random_;
  uint64_t seed_;
  std::string channel_;
  int width_, height_;
  int started_ = 0;
  int day_ = 0;  // days after the first start's
  std::string lang_;
};
