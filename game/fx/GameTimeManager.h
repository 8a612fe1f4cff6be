#pragma once
// The gameplay scene's time: normal speed and fixed step, and spells of slow motion. Doll and
// vehicle sounds follow the game speed through `OnGameTimeChange`.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tumble {

class GameTimeManager : public Behaviour {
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

 protected:
  void awake() override;
  void start() override;

 private:
  Routine coroSlowTime(float time);
  void raiseInSimulation(float pitch);
  RoutineId cSlow = 0;
};

}  // namespace tumble
