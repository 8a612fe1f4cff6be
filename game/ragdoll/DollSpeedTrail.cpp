#include "game/ragdoll/DollSpeedTrail.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameRun.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

namespace {

/// The parts that leave a trail, and its width behind each at the head, world units.
struct Traced {
  const char* part;
  float width;
};
constexpr Traced kTraced[] = {{"Head", 0.6f},     {"Chest", 0.7f},     {"Hip", 0.6f},     {"LeftHand", 0.26f},
                              {"RightHand", 0.26f}, {"LeftFoot", 0.3f}, {"RightFoot", 0.3f}};
/// A light, cool white, so it shows over the skies and the ground alike.
const Color kTrailColour = Color::fromHex("#eef6ff");
const Color kShadowColour = Color::fromHex("#1d2633");
constexpr float kShadowAlpha = 0.16f;

}  // namespace

float DollSpeedTrail::strength() const {
  float s = 0;
  for (const Track& t : tracks_) s = std::max(s, t.strength);
  return s;
}

size_t DollSpeedTrail::pointCount() const {
  size_t n = 0;
  for (const Track& t : tracks_) n += t.points.size();
  return n;
}

void DollSpeedTrail::follow(Doll* doll) {
  doll_ = doll;
  tracks_.clear();
  if (!doll) return;
  for (const Traced& t : kTraced)
    if (DollPart* part = doll->findPart(t.part)) tracks_.push_back({part, t.width, {}, false, 0, {}});
}

void DollSpeedTrail::lateUpdate() {
  Doll* doll = run ? run->currentDoll.get() : nullptr;
  if (doll != doll_.get()) follow(doll);
  if (!run || !run->simulating()) {
    // Before the launch (and after a restart) there is nothing behind the doll.
    for (Track& t : tracks_) {
      t.points.clear();
      t.seen = false;
      t.strength = 0;
    }
    return;
  }
  const float dt = Time::deltaTime();
  if (dt <= 0) return;  // frozen: the trail holds as it is
  clock_ += dt;
  const Renderer& renderer = Engine::current().service<Renderer>();
  for (Track& t : tracks_) {
    while (!t.points.empty() && clock_ - t.points.front().born > kLife) t.points.pop_front();
    if (!t.part) continue;
    Vec2 here = renderer.poseOf(t.part->transform()).position.xy();
    if (t.seen) {
      float speed = Vec2::distance(here, t.last) / dt;
      float target = math::clamp01((speed - kSlowest) / (kFullSpeed - kSlowest));
      // Half-way each frame: a single fast frame (a part set back by the guard) does not flash.
      t.strength += (target - t.strength) * 0.5f;
    }
    t.last = here;
    t.seen = true;
    t.points.push_back({here, clock_, t.strength});
  }
}

void DollSpeedTrail::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  std::vector<RibbonPoint> ribbon;
  for (const Track& t : tracks_) {
    bool visible = std::any_of(t.points.begin(), t.points.end(), [](const Point& p) { return p.strength > 0.01f; });
    if (!visible) continue;
    // A faint dark ribbon a little wider under the light one, so it shows over snow and pale skies.
    for (const auto& [colour, alpha, widen] : {std::tuple{kShadowColour, kShadowAlpha, 1.35f},
                                               std::tuple{kTrailColour, kAlpha, 1.0f}}) {
      ribbon.clear();
      for (const Point& p : t.points) {
        // 0 at the head (the newest point), 1 at the tail: narrower and fainter towards the tail.
        float age = math::clamp01((clock_ - p.born) / kLife);
        Color c = colour;
        c.a = alpha * p.strength * (1 - age);
        ribbon.push_back({p.at, t.width * widen * (1 - 0.7f * age) * 0.5f, c});
      }
      drawRibbon(list, camera, renderer, ribbon);
    }
  }
}

}  // namespace tumble
