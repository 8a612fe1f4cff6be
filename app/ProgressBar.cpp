/*
 * Draws a one-line progress bar on standard error, timed from construction, with `update` limiting
 * the redraws and `line` building the text from plain numbers.
 */
#include "app/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

ProgressBar::ProgressBar(std::string unit, double secondsPerUnit)
    : unit_(std::move(unit)),
      secondsPerUnit_(secondsPerUnit),
      terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

std::string ProgressBar::line(long done, long total, double secondsPerUnit, double wallSeconds,
                              const std::string& unit) {
  // Keeps the bar within its width and the divisor above zero: 12 done of 10 shows as 12/12.
  total = std::max({total, done, 1L});
  constexpr int kWidth = 30;
  int filled = static_cast<int>(kWidth * done / total);
  std::string bar = std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kWidth - filled), '-');
  // For example, 120 frames of 1/60 s in half a second give 4.0x.
  double speed = wallSeconds > 0 ? done * secondsPerUnit / wallSeconds : 0;
  std::string left = "";
  if (done > 0 && wallSeconds > 0) {
    double seconds = wallSeconds * static_cast<double>(total - done) / static_cast<double>(done);
    left = fmt::format(", {:.0f} s left", seconds);
  }
  return fmt::format("[{}] {}/{} {}, {:.1f}x{}", bar, done, total, unit, speed, left);
}

void ProgressBar::update(long done, long total) {
  if (!terminal_) return;
  auto now = std::chrono::steady_clock::now();
  // The first draw and a finished count skip the 200 ms wait.
  if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(200) && done < total) return;
  lastDraw_ = now;
  drawn_ = true;
  double wall = std::chrono::duration<double>(now - start_).count();
  std::string text = line(done, total, secondsPerUnit_, wall, unit_);
  // Returns to the line's start and erases what a longer previous text left behind.
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
}

void ProgressBar::finish() {
  if (!terminal_ || !drawn_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}
