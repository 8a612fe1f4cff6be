#pragma once
// The gameplay camera. In play it follows the doll's spine with a smooth damp and widens its view
// the farther the doll runs ahead of it; on top of that it opens out in flight, with the doll's
// height over the ground and its speed, so the ground under it and where it is heading stay in
// the picture, and closes in again as it comes down. While the player places props it frames
// every prop placer of the level; blasts shake it. It moves in the physics step.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tumble {

class Camera;
class GameRun;
class SceneObject;
class Transform;

/// Where the props view puts the camera and how wide it opens it.
struct PropsFraming {
  Vec3 position;
  float size = 0;
};

/// Where a flying doll is and where it is heading, for the flight view: its position and velocity,
/// and the height of the ground under it and under the point it reaches `kLookAhead` seconds on
/// (none: no ground there within reach).
struct FlightSight {
  Vec3 at, velocity;
  std::optional<float> groundBelow, groundAhead;
};

class IngameCamera : public Behaviour {
 public:
  /// The gameplay scene's camera: the controller's, else the first in the loaded scenes (how kits
  /// and hazards find it to shake it), or null.
  static IngameCamera* inScene();

  /// The run whose doll it follows, handed over by the scene's builder.
  Ref<GameRun> gc;
  /// The orthographic camera moved and zoomed; the one on this object when not set.
  Ref<Camera> cam;
  /// True while the player places props (set by the controller when it enters and leaves them).
  bool propsView = false;
  /// Placers to frame in the props view, filled by the level.
  std::vector<Ref<SceneObject>> loadedPropPlacers;
  /// The top of the level's terrain at x that lies highest at or below y, none where there is
  /// none; worked out from the terrain's outlines, not the physics (a ray cast would bring the
  /// world's pending changes forward and so change how the run goes on). Handed over by the run
  /// with its level; the flight view looks for the ground with it.
  std::function<std::optional<float>(float x, float y)> groundUnder;

  /// View growth per world unit of distance to the doll.
  const float _zoom = 0.2f;
  /// Largest half-height of the view while following, world units.
  const float maxZoom = 40;
  /// Smoothing time base of the props view, seconds (times the time scale).
  const float CameraSmoothTime = 0.01f;

  /// The flight view: on top of the follow zoom, the view opens so that the ground under the doll
  /// and under where it will be `kLookAhead` seconds on lie `kGroundMargin` units inside it, and
  /// wider the faster the doll goes (`kSpeedZoom` half-height per unit/s above `kSpeedFrom`), up to
  /// `kMaxFlightZoom`; it opens over about `kOpenTime` and closes over about `kCloseTime` seconds.
  /// Off, the camera keeps to the follow zoom alone.
  bool flightZoom = true;
  static constexpr float kLookAhead = 0.6f, kGroundMargin = 3, kSpeedZoom = 0.28f, kSpeedFrom = 8;
  static constexpr float kMaxFlightZoom = 48, kOpenTime = 0.2f, kCloseTime = 0.6f;
  /// The half-height the flight view asks for, seeing `sight`, with a view `aspect` times as wide
  /// as it is high and `atRest` the follow zoom's size with the doll at rest.
  static float flightView(const FlightSight& sight, float aspect, float atRest);
  /// The flight view's present half-height (0 before any flight).
  float flightSize() const { return _flightOrtho; }

  /// Smoothing time of follow and zoom, seconds.
  float TimeZoom() const { return _time; }
  void TimeZoom(float seconds) { _time = seconds; }
  /// Half the visible height, world units.
  float OrthoSize() const;
  void OrthoSize(float size);
  /// The doll's spine, or null with no doll.
  Transform* dollTarget() const;
  /// The view size the camera was made with: the base that the follow zoom grows.
  float originOrtho() const { return _originOrtho; }
  /// The present shake amplitude, world units; 0 without a shake.
  float shakeStrength() const { return _shakeStrength; }

  /// Shakes the camera by up to `strength` world units for `duration` game seconds. Shakes do not
  /// queue: a new one sets its strength at once, and the first to end stops every shake.
  void Shake(float duration, float strength);
  /// A jolt of the view as from a hard hit: `strength` world units at once, dying away over about
  /// a third of a second; a stronger jolt replaces a weaker one. It leaves `Shake`'s shake alone and
  /// draws no random numbers, so the game's draws stay as they were.
  void Kick(float strength);
  float kickStrength() const { return _kick; }
  /// The routine behind `Shake`, for callers that start it on the camera themselves.
  Routine coroShake(float duration, float strength);

  /// The props view's target for these placer positions: one placer is centred at size 50; more
  /// are framed with a margin of 3 units, at least at size 20. Needs at least one position.
  static PropsFraming framePlacers(const std::vector<Vec3>& positions);

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  void follow(const Transform& target, float dt);
  /// What the camera sees of the doll's flight now.
  FlightSight sight(const Transform& target);
  void followFlight(const Transform& target, float dt);
  /// Puts the camera on its first target at once, at the size it settles at there: the scene's
  /// start position knows nothing of where the level puts the doll.
  void frameAtOnce(const Transform& target);
  void frameProps();

  float _time = 0.1f;
  Transform* _transform = nullptr;
  float _originOrtho = 0;
  Vec3 _velocity;
  float _orthoVelocity = 0;
  Vec3 _newPosition;
  float _newOrtho = 0;
  float _shakeStrength = 0;
  float _kick = 0, _kickClock = 0;
  float _flightOrtho = 0, _flightVelocity = 0;
  bool framedTarget_ = false;
};

}  // namespace tumble
