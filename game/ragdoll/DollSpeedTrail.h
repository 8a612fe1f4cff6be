#pragma once
// A motion trail behind the flying doll: a fading ribbon behind its head, chest, hip, hands and
// feet while they move faster than `kSlowest`, at full strength from `kFullSpeed`, so a throw reads
// as speed and a doll slowing down leaves less and less behind. It only draws (it follows the run's
// doll through `GameRun`, reads where the parts are drawn and touches nothing of the physics).
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "game/core/InRun.h"

namespace tumble {

class Doll;
class DollPart;

class DollSpeedTrail : public Drawable, public InRun {
 public:
  /// World units per second: no trail at or below the first, full strength from the second.
  static constexpr float kSlowest = 14, kFullSpeed = 34;
  /// Game seconds a point of the trail lives.
  static constexpr float kLife = 0.22f;
  /// The trail's opacity at full strength, at its head.
  static constexpr float kAlpha = 0.5f;

  /// How strong the trail is now, 0..1: the fastest tracked part's share of full speed.
  float strength() const;
  /// Points kept over every tracked part.
  size_t pointCount() const;

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

 protected:
  void lateUpdate() override;

 private:
  struct Point {
    Vec2 at;
    float born;
    float strength;
  };
  struct Track {
    Ref<DollPart> part;
    float width;
    Vec2 last;
    bool seen = false;
    float strength = 0;
    std::deque<Point> points;  // oldest first
  };
  void follow(Doll* doll);
  std::vector<Track> tracks_;
  Ref<Doll> doll_;
  float clock_ = 0;
};

}  // namespace tumble
