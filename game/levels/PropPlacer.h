#pragma once
// A marked spot of a level where the player may put one hazard prop before the run.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/levels/Prop.h"

namespace tumble {

class GameRun;

class PropPlacer : public Behaviour {
 public:
  Ref<Prop> currentProp;
  /// The run, handed over by the run when it spawns the level.
  Ref<GameRun> gameController;

  /// Raised by `Choose` with this placer: the run opens the in-game list of props for it.
  Event<PropPlacer&> OnChoose;

  /// Asks for the in-game list of props for this placer.
  void Choose();
  /// Replaces the prop standing here with `p` (none: empties the spot).
  void PlaceProp(Prop* p);
  void RemoveProp();
  /// Puts a fresh copy of the prop standing here in its place.
  void ResetProp();
  void Show();
  void Hide();

 protected:
};

}  // namespace tumble
