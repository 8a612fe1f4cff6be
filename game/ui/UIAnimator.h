#pragma once
// Animates menu panels and buttons by curves, always in real time, so it runs on while the game is
// paused or slowed:
//   - scale open (`Scale`) and closed (`ScaleBack`, which then hides) every object of `StartGames`;
//   - slide its own object from where it stood at start to `targetTransform` and back (`Move`,
//     `MoveBack`, `MoveLoop`, endlessly with `openMoveLoop`);
//   - turn every object of `RotateGames` about the screen axis once (`Rotate`, `RotateBack`) or
//     over and over (`Rotate_Auto`, until `rotateSwitch_Auto` is cleared);
//   - spin its own object about its vertical axis while `isRotating` and `Game` exists;
//   - with `openGift`, each time it is enabled: show the closed gift picture and turn endlessly;
//     the first turn, if it is also the last, swaps to the opened picture.
// A scale or turn of an object replaces the one still running on that object, so a panel closed
// and reopened at once ends open. Everything running stops when the animator is disabled.
// The slide sets the local position, so its object must not be anchored (the layout would put it
// back every frame).
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenService.h"

namespace tumble {

class SceneObject;

class UIAnimator : public Behaviour {
 public:
  using Action = std::function<void()>;

  /// Speed factor of the scale and turn; for the slide, its duration in seconds.
  float animationSpeed = 1;
  std::vector<Ref<SceneObject>> StartGames;
  /// Scale factor over time 0..1 while opening: a small overshoot that settles on 1.
  AnimationCurve scaleCurve{std::vector<Keyframe>{{0, 0, 0, 3}, {0.7f, 1.08f, 0, 0}, {1, 1, 0, 0}}};
  /// Scale factor over time 0..1 while closing: a small swell, then down to nothing.
  AnimationCurve scaleCurve_back{std::vector<Keyframe>{{0, 1, 0, 0}, {0.25f, 1.06f, 0, 0}, {1, 0, -2.5f, 0}}};

  /// The slide's destination; `originalPosition` is the local position its object had at start.
  Ref<SceneObject> targetTransform;
  Vec3 originalPosition;
  /// Fraction of the way over the slide's progress 0..1, out and back.
  AnimationCurve moveCurve = AnimationCurve::easeInOut(0, 0, 1, 1);
  AnimationCurve moveCurve_back = AnimationCurve::easeInOut(0, 1, 1, 0);
  bool openMoveLoop = false;

  /// Length of one turn on the turn curves' time axis.
  float animTime = 1;
  std::vector<Ref<SceneObject>> RotateGames;
  /// Fraction of a full turn over time (1 = 360 degrees).
  AnimationCurve rotationCurve = AnimationCurve::linear(0, 0, 1, 1);
  AnimationCurve rotationCurve_back = AnimationCurve::linear(0, 1, 1, 0);
  bool rotateSwitch_Auto = true;

  bool openGift = false;
  /// The closed and the opened gift picture.
  std::array<Ref<SceneObject>, 2> gifts;

  /// Which way the next looping slide or scale goes; flips at the end of each slide.
  bool animState = true;
  /// A slide is running.
  bool isAnimating = false;

  /// Degrees per real second of the continuous spin.
  float rotationSpeed = 45;
  bool isRotating = false;
  /// The spin runs only while this exists.
  Ref<SceneObject> Game;

  /// Activates every object of `StartGames` and scales it open; `action` runs at the end of each.
  void Scale(Action action = {});
  /// Activates every object of `StartGames`, scales it closed, runs `action` and deactivates it.
  void ScaleBack(Action action = {});
  void ScaleLoop();
  void Move(Action action = {});
  void MoveBack(Action action = {});
  void MoveLoop();
  /// One turn of every object of `RotateGames`; `action` runs at the end of each.
  void Rotate(Action action = {});
  void RotateBack();
  /// Endless turns of every object of `RotateGames`.
  void Rotate_Auto();
  void StartRotation(SceneObject* game);
  void StopRotation(SceneObject* game);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

 private:
  enum class Kind { Scale, Turn };
  struct Running {
    Ref<SceneObject> target;
    Kind kind;
    TweenId id;
  };
  void scaleObject(SceneObject& target, const AnimationCurve& curve, bool closes, Action action);
  void slide(const AnimationCurve& curve, Action action);
  void turn(SceneObject& target, const AnimationCurve& curve, bool endless, Action action);
  /// Remembers a tween on `target`, first cancelling the one of the same kind running there.
  void track(SceneObject& target, Kind kind, TweenId id);
  void untrack(TweenId id);
  void cancelEverything();
  /// Real seconds for `length` of curve time at `animationSpeed`.
  float curveSeconds(float length) const;
  /// The completion of the first endless turn: shows the opened gift.
  void swapGifts();

  std::vector<Running> running_;
  TweenId slideTween_ = 0;
};

}  // namespace tumble
