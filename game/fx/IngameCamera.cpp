/*
 * Moves and zooms the gameplay camera on each fixed step, either following the doll or framing the
 * level's prop placers. The props view takes precedence; otherwise the first step with a target
 * jumps straight to it and later steps ease after it. Zoom grows from the size the camera had in
 * awake, and with flightZoom on, a second, separately smoothed size can widen it further. Shakes
 * and kicks only set state, which the follow step turns into offsets.
 */
#include "game/fx/IngameCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameRun.h"

namespace tumble {

namespace {
constexpr float kPropsDepth = -10;
constexpr float kPropsMargin = 3;
constexpr float kSinglePlacerSize = 50;
// A computed size below 25 is replaced by 20, so framings of several placers are either 20 or at
// least 25.
constexpr float kSmallestFraming = 25;
constexpr float kSmallFramingSize = 20;
constexpr float kPropsMoveSpeed = 600;
constexpr float kPropsZoomSpeed = 300;
constexpr float kFollowViewShare = 0.7f;
constexpr float kKickFade = 0.06f;  // seconds for a jolt to fall to about a third
constexpr float kKickEnd = 0.005f;
}  // namespace

IngameCamera* IngameCamera::inScene() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->scenes().findObjectOfType<IngameCamera>() : nullptr;
}

void IngameCamera::awake() {
  propsView = false;
  _transform = &transform();
  if (!cam) cam = getComponent<Camera>();
  // Taken before any step changes the camera's size, since later zoom is worked out from it.
  _originOrtho = OrthoSize();
}

// A jolt no stronger than what is left of the current one is ignored, so a weak hit cannot cut a
// strong one short.
void IngameCamera::Kick(float strength) {
  if (strength <= _kick) return;
  _kick = strength;
  _kickClock = 0;
}

float IngameCamera::OrthoSize() const { return cam ? cam->size : 0; }

void IngameCamera::OrthoSize(float size) {
  if (cam) cam->size = size;
}

Transform* IngameCamera::dollTarget() const { return gc ? gc->dollToFollow() : nullptr; }

void IngameCamera::fixedUpdate() {
  if (propsView) {
    frameProps();
    return;
  }
  if (Transform* target = dollTarget()) {
    if (!framedTarget_) frameAtOnce(*target);
    follow(*target, Time::deltaTime());
  }
}

// With x and y already on the target, only the depth gap counts towards zoom. For example, an
// original size of 10, a gap of 10 and a _zoom of 0.05 give 10 * 1.5 * 0.7 = 10.5. The flight zoom
// is cleared so that it opens afresh from here.
void IngameCamera::frameAtOnce(const Transform& target) {
  Vec3 goal = target.position();
  Vec3 here = _transform->position();
  _transform->setPosition({goal.x, goal.y, here.z});
  float d = std::abs(here.z - goal.z);
  OrthoSize(std::clamp(_originOrtho * (d * _zoom + 1) * kFollowViewShare, 0.0f, maxZoom));
  _flightOrtho = 0;
  _flightVelocity = 0;
  framedTarget_ = true;
}

void IngameCamera::follow(const Transform& target, float dt) {
  Vec3 goal = target.position();
  Vec3 here = _transform->position();
  _newPosition = math::smoothDamp(here, goal, _velocity, _time, dt);
  // The camera keeps its own depth; easing z as well would carry it into the target's plane.
  _newPosition.z = here.z;
  // Shake and kick are skipped at time scale 0, so the picture holds still while paused.
  if (_shakeStrength > 0 && Time::timeScale() > 0) {
    Random& r = Random::shared();
    float dx = r.range(-_shakeStrength, _shakeStrength);
    float dy = r.range(-_shakeStrength, _shakeStrength);
    _newPosition += Vec3(dx, dy, 0);
  }
  if (_kick > kKickEnd && Time::timeScale() > 0) {
    _kickClock += dt;
    // The unequal rates for x and y keep the jolt from tracing a plain circle. A kick of 1 falls
    // below kKickEnd after about 0.32 seconds.
    _newPosition += Vec3(std::sin(_kickClock * 91), std::cos(_kickClock * 67), 0) * _kick;
    _kick *= std::exp(-dt / kKickFade);
  }
  _transform->setPosition(_newPosition);

  // This distance includes how far the camera lags behind, so a target that pulls away widens the
  // view.
  float d = Vec3::distance(_newPosition, goal);
  _newOrtho = _originOrtho * (d * _zoom + 1);
  _newOrtho = std::clamp(_newOrtho * kFollowViewShare, 0.0f, maxZoom);
  if (flightZoom) {
    followFlight(target, dt);
    // Flight can widen the view but not narrow it. As the clamp to maxZoom came earlier, the
    // result may exceed maxZoom, up to kMaxFlightZoom.
    _newOrtho = std::max(_newOrtho, _flightOrtho);
  }
  OrthoSize(math::smoothDamp(OrthoSize(), _newOrtho, _orthoVelocity, _time, dt));
}

FlightSight IngameCamera::sight(const Transform& target) {
  FlightSight s;
  s.at = target.position();
  if (const Rigidbody* body = target.object().getComponent<Rigidbody>()) s.velocity = body->velocity();
  // Without a ground lookup both heights stay empty, and flightView then goes by speed and the
  // sides alone.
  if (!groundUnder) return s;
  // From the doll's own height: a roof over the point ahead is not the ground it comes down on.
  s.groundBelow = groundUnder(s.at.x, s.at.y);
  s.groundAhead = groundUnder(s.at.x + s.velocity.x * kLookAhead, s.at.y);
  return s;
}

// Takes the largest of several needed half-heights, then caps it. At height 30 over ground at 10,
// the ground asks for 20 + kGroundMargin. Dividing by the aspect turns a needed half-width into a
// half-height. Speeds up to kSpeedFrom add nothing to atRest.
float IngameCamera::flightView(const FlightSight& s, float aspect, float atRest) {
  float size = 0;
  for (const std::optional<float>& ground : {s.groundBelow, s.groundAhead})
    if (ground) size = std::max(size, s.at.y - *ground + kGroundMargin);
  // The point ahead stays inside the sides of the view too.
  if (aspect > 0) size = std::max(size, (std::abs(s.velocity.x) * kLookAhead + kGroundMargin) / aspect);
  float speed = s.velocity.length();
  size = std::max(size, atRest + kSpeedZoom * std::max(0.0f, speed - kSpeedFrom));
  return std::clamp(size, 0.0f, kMaxFlightZoom);
}

void IngameCamera::followFlight(const Transform& target, float dt) {
  Vec2 half = cam ? cam->halfExtents() : Vec2{};
  // Zero, when there is no camera or no height, makes flightView skip its test of the sides.
  float aspect = half.y > 0 ? half.x / half.y : 0;
  float atRest = std::clamp(_originOrtho * (std::abs(_transform->position().z - target.position().z) * _zoom + 1) *
                                kFollowViewShare,
                            0.0f, maxZoom);
  float want = flightView(sight(target), aspect, atRest);
  // Opening and closing have their own smoothing times, chosen by whether the wanted size is above
  // the present one.
  float smoothing = want > _flightOrtho ? kOpenTime : kCloseTime;
  _flightOrtho = math::smoothDamp(_flightOrtho, want, _flightVelocity, smoothing, dt);
}

// Needs at least one position; with none the bounds would stay infinite. Placers at (0, 0) and
// (94, 10) give a padded box of 100 by 16, so the centre is (47, 5) and the size 100 * 0.85 / 2 =
// 42.5.
PropsFraming IngameCamera::framePlacers(const std::vector<Vec3>& positions) {
  if (positions.size() == 1) return {positions.front() - Vec3(0, 0, 10), kSinglePlacerSize};
  float inf = std::numeric_limits<float>::infinity();
  float minX = inf, maxX = -inf, minY = inf, maxY = -inf;
  for (const Vec3& p : positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  minX -= kPropsMargin;
  minY -= kPropsMargin;
  maxX += kPropsMargin;
  maxY += kPropsMargin;
  float w = maxX - minX, h = maxY - minY;
  float size = (w > h ? w * 0.85f : h * 1.5f) * 0.5f;
  if (size < kSmallestFraming) size = kSmallFramingSize;
  return {{(minX + maxX) / 2, (minY + maxY) / 2, kPropsDepth}, size};
}

void IngameCamera::frameProps() {
  std::vector<Vec3> positions;
  // References whose placer is gone are left out of the framing.
  for (const Ref<SceneObject>& p : loadedPropPlacers)
    if (p) positions.push_back(p->transform().position());
  // A level without placers never opens the props view; with nothing to measure, hold still.
  if (positions.empty()) return;
  PropsFraming goal = framePlacers(positions);
  float t = CameraSmoothTime * Time::timeScale();
  float dt = Time::deltaTime();
  // Both velocities start afresh on each step, so this easing carries no momentum over from the
  // last one.
  Vec3 velocity;
  float orthoVelocity = 0;
  _transform->setPosition(math::smoothDamp(_transform->position(), goal.position, velocity, t, dt, kPropsMoveSpeed));
  OrthoSize(math::smoothDamp(OrthoSize(), goal.size, orthoVelocity, t, dt, kPropsZoomSpeed));
}

void IngameCamera::Shake(float duration, float strength) { startRoutine(coroShake(duration, strength)); }

// Only follow reads the strength, so a shake does not show in the props view.
Routine IngameCamera::coroShake(float duration, float strength) {
  _shakeStrength = strength;
  co_await waitSeconds(duration);
  _shakeStrength = 0;
}

}  // namespace tumble
