#pragma once
// The game's time: the gameplay scene's normal speed and fixed step, spells of slow motion and the
// pause, and the speed of the screens around a run. It is the one writer of the time scale. Doll
// and vehicle sounds follow the game speed through `OnGameTimeChange`.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/InRun.h"

namespace tumble {

class GameTimeManager : public Behaviour, public InRun {
 public:
  Event<float> OnGameTimeChange;
  /// The live manager of the gameplay scene, or null.
  static GameTimeManager* instance();

  /// Time scale of normal play; slow motion multiplies time scale and fixed step by `slowAmount`.
  const float globalTime = 1.0f;
  const float slowAmount = 0.5f;
  /// Fixed physics step of normal play, seconds.
  const float fixedDeltaTime = 1.0f / 60.0f;

  void normalTime();
  void slowTime(float time);
  void StopTime();

  /// Stands the game still (the pause).
  static void freeze();
  /// Runs the game at `timeScale` (the menu's showcase, the loading cover); with `fixedStep`, with
  /// that physics step in seconds too (a level's start, a hit's slow spell).
  static void setSpeed(double timeScale);
  static void setSpeed(double timeScale, double fixedStep);

 protected:
  void awake() override;
  void start() override;

 private:
  Routine coroSlowTime(float time);
  void raiseInSimulation(float pitch);
  RoutineId cSlow = 0;
};

}  // namespace tumble
