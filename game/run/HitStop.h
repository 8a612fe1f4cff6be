#pragma once
// A beat of stillness on the hardest hit of a run: when a doll part takes a hit hard enough to
// break a bone and harder than any before it in the run, the window holds the picture nearly still
// for a few frames and lets it run on again. Only the pace at which the window shows frames
// changes, never what a frame computes, so a run plays and scores the same with it or without it
// (and headless play, which paces nothing, is untouched). It keeps out of the way of a replay,
// whose presenter paces its own frames, and of a player who turned slow motion off; a pause or a
// new run ends it at once.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/InRun.h"

namespace tumble {

class Doll;
class DollPart;

class HitStop : public Behaviour, public InRun {
 public:
  /// Frames per frame of real time over the frames of a stop: held, then letting go.
  static constexpr float kPace[] = {0.1f, 0.1f, 0.1f, 0.25f, 0.5f, 0.8f};
  /// A hit counts from this share of the doll's bone-breaking force, and only when it is this
  /// many times as hard as the hardest before it in the run.
  static constexpr float kFromShare = 1.0f, kHarder = 1.25f;

  /// Whether a hit of `damage` stops the picture, after the hardest of the run so far.
  static bool stops(int damage, int partBreakForce, int hardestSoFar);

  /// The hardest hit that stopped the picture in this run (0: none yet).
  int hardest() const { return hardest_; }
  /// Frames of the present stop still to come (0: none running).
  int framesLeft() const { return framesLeft_; }

  /// Takes a hit of a part of the run's doll.
  void onHit(int damage, DollPart* part);

 protected:
  void update() override;
  void onDestroy() override;

 private:
  void follow(Doll* doll);
  void unfollow();
  void end();

  Ref<Doll> doll_;
  struct Listener {
    Ref<DollPart> part;
    uint64_t id;
  };
  std::vector<Listener> listeners_;
  int hardest_ = 0;
  int framesLeft_ = 0;
  bool pacing_ = false;
};

}  // namespace tumble
