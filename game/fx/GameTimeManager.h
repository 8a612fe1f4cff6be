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

  float globalTime = 1.0f;
  float fixedDeltaTime = 1.0f / 60.0f;
  float slowAmount = 0.5f;
  float slowFixedDeltaTime = 1.0f / 120.0f;

  void normalTime();
  void slowTime(float time);
  void StopTime();

 protected:
  void awake() override;
  void start() override;

 private:
  Routine coroSlowTime(float time);
  void raiseInSimulation(float pitch);
  RoutineId slowRoutine_ = 0;
};

}  // namespace tumble
