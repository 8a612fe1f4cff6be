#pragma once
// Frame figures of a window session: each frame's real time, the physics steps and the peak
// memory. `--stats` prints them at exit; F3 shows them over the game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace tumble {
class Engine;
}

class FrameStats : public tumble::DrawPass {
 public:
  explicit FrameStats(tumble::Engine& engine);
  ~FrameStats() override;
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  /// Records a frame that took `milliseconds` of real time.
  void frame(double milliseconds);
  void toggleOverlay() { overlay_ = !overlay_; }
  bool overlayShown() const { return overlay_; }

  /// Milliseconds below which `fraction` of the frames took (0.5: the median).
  double percentile(double fraction) const;
  double physicsStepsPerSecond() const;
  /// The process's peak resident memory in megabytes.
  static double peakMemoryMB();
  /// The `--stats` lines: "frame time median: 16.7 ms" and so on.
  std::string summary() const;

  void drawPass(tumble::DrawList& list, tumble::Renderer& renderer) override;
  int passOrder() const override { return 1000; }

 private:
  tumble::Engine& engine_;
  std::vector<float> frameMs_;
  double seconds_ = 0;
  uint64_t firstStep_ = 0;
  bool overlay_ = false;
  std::string overlayText_;
  double overlayAge_ = 1;
};
