#pragma once
// A progress line on the terminal for a long job (a clip being encoded): a bar, the count done,
// the speed and the time left, redrawn in place at most a few times a second. Nothing is drawn
// when standard error is no terminal (a script's log gets only the final lines).
#include <chrono>
#include <string>

class ProgressBar {
 public:
  /// `unit`: what is counted ("frames"); `seconds per unit`: how much of the result one is, for
  /// the speed (1/60 for a frame of a 60 fps clip: seconds of clip per wall second).
  ProgressBar(std::string unit, double secondsPerUnit);
  /// `done` of about `total` (the total may grow past the estimate).
  void update(long done, long total);
  /// Clears the line.
  void finish();

  /// The line for `done` of `total` after `wallSeconds`, as drawn.
  static std::string line(long done, long total, double secondsPerUnit, double wallSeconds, const std::string& unit);

 private:
  std::string unit_;
  double secondsPerUnit_;
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, lastDraw_;
};
