#include "game/ragdoll/DollSpeedTrail.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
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
  GameRun* run = GameRun::current();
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
  const Sprite& white = *renderer.sprites().white();
  SDL_Texture* tex = white.texture(renderer.sdl());
  if (!tex) return;
  SDL_FPoint uv{white.uv(0.5f, 0.5f).x, white.uv(0.5f, 0.5f).y};
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (const Track& t : tracks_) {
    const size_t n = t.points.size();
    if (n < 2) continue;
    bool visible = std::any_of(t.points.begin(), t.points.end(), [](const Point& p) { return p.strength > 0.01f; });
    if (!visible) continue;
    verts.clear();
    idx.clear();
    for (size_t i = 0; i < n; ++i) {
      const Point& p = t.points[i];
      Vec2 a = t.points[i > 0 ? i - 1 : 0].at, b = t.points[i + 1 < n ? i + 1 : n - 1].at;
      Vec2 dir = (b - a).normalized();
      Vec2 normal(-dir.y, dir.x);
      // 0 at the head (the newest point), 1 at the tail: narrower and fainter towards the tail.
      float age = math::clamp01((clock_ - p.born) / kLife);
      float half = t.width * (1 - 0.7f * age) * 0.5f;
      Color c = kTrailColour;
      c.a = kAlpha * p.strength * (1 - age);
      SDL_Color sc = DrawList::toSdl(c);
      Vec2 l = camera.worldToScreen(Vec3(p.at + normal * half));
      Vec2 r = camera.worldToScreen(Vec3(p.at - normal * half));
      verts.push_back({{l.x, l.y}, sc, uv});
      verts.push_back({{r.x, r.y}, sc, uv});
      if (i > 0) {
        int k = static_cast<int>(i) * 2;
        for (int j : {k - 2, k - 1, k, k - 1, k + 1, k}) idx.push_back(j);
      }
    }
    list.triangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
  }
}

}  // namespace tumble
