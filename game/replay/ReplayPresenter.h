#pragma once
// How a replay looks in the window: the runs before the recorded one and the stand before its
// launch go by undrawn, the run plays from just before its launch, slows down around its moment
// (the first bone break, else the hardest hit) while the camera closes in on the doll, and the
// interface stays hidden until the end screen. Only the pacing of frames and the camera's view of
// drawn frames change, never what a frame computes, so the replay stays the recorded run.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tumble {

class Camera;
class RunReplayer;

class ReplayPresenter {
 public:
  /// Frames of the run shown before its launch.
  static constexpr int kLeadIn = 30;
  /// The slow stretch around the moment, in frames, and its speed.
  static constexpr int kSlowBefore = 24, kSlowAfter = 54;
  static constexpr double kSlowRate = 0.3;
  /// The view's half-height at the closest.
  static constexpr float kCloseSize = 6;

  /// The pace of frame `frame` of the scene against real time: kSlowRate around `moment` (a
  /// frame, -1 for none), else 1.
  static double rateAt(int frame, int moment) { return closeness(frame, moment) > 0 ? kSlowRate : 1.0; }

  /// Frames of the run shown before its launch (a clip from the launch shows none).
  int leadIn = kLeadIn;

  /// At the start of a frame: puts the camera back where the game had it and sets the pacing.
  void frameStarted(const RunReplayer& replayer);
  /// Before the frame is drawn: frames the moment.
  void beforeDraw(const RunReplayer& replayer);

 private:
  /// 0 away from the moment, 1 at its heart, easing in and out.
  static float closeness(int frame, int moment);

  Ref<Camera> camera_;
  Vec3 gamePosition_;
  float gameSize_ = 0;
  bool moved_ = false;
  bool pacing_ = false;  // the pacing is the replay's, to give back when it ends
};

}  // namespace tumble
