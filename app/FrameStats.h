#pragma once
// Frame figures of a window session: each frame's real time and processor time, the physics
// steps and the peak memory. `--stats` prints them at exit; F3 shows them over the game.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace tumble {
class Engine;
}

class FrameStats : public tumble::DrawPass {
 public:
  /// `screenOf` names what a frame shows ("a run" while one is in flight, "the end screen", "the
  /// menu"; empty for anything else): the figures of those frames are also kept apart. May be empty.
  explicit FrameStats(tumble::Engine& engine, std::function<std::string()> screenOf = {});
  ~FrameStats() override;
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  /// Records a frame that took `milliseconds` of real time and `processorMs` of the process's
  /// processor time (every thread, the graphics driver's too).
  void frame(double milliseconds, double processorMs);
  /// The process's processor time so far, in milliseconds.
  static double processorMs();
  void toggleOverlay() { overlay_ = !overlay_; }
  bool overlayShown() const { return overlay_; }

  /// Milliseconds below which `fraction` of the frames took (0.5: the median).
  double percentile(double fraction) const;
  /// The median processor milliseconds of the frames of a run in flight (0 without any).
  double runProcessorMedian() const;
  static constexpr const char* kRun = "a run";
  double physicsStepsPerSecond() const;
  /// The process's peak resident memory in megabytes.
  static double peakMemoryMB();
  /// The `--stats` lines: "frame time median: 16.7 ms" and so on.
  std::string summary() const;
  /// The fill figures of the last frame `renderer` drew: "overdraw: 1.21 screens", "draw calls: 9".
  static std::string lastFrameLines(const tumble::Renderer& renderer);

  void drawPass(tumble::DrawList& list, tumble::Renderer& renderer) override;
  int passOrder() const override { return 1000; }

 private:
  /// The figures of the frames of one screen.
  struct Screen {
    std::vector<float> processorMs, overdraw, drawCalls;
  };
  tumble::Engine& engine_;
  std::function<std::string()> screenOf_;
  std::vector<float> frameMs_;
  std::vector<float> processorMs_;
  std::map<std::string, Screen> screens_;
  double seconds_ = 0;
  uint64_t firstStep_ = 0;
  bool overlay_ = false;
  std::string overlayText_;
  double overlayAge_ = 1;
};
