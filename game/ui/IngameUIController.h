#pragma once
// The gameplay scene's screen switcher: shows the controls of each run state, prepares the power
// bar for it, keeps the score and best labels current and hands the score to the end screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/RunResult.h"

namespace tumble {

class EndgameUIController;
class GameRun;
class GameFlowData;
class Grid;
class IngameMultilang;
class Label;
class PlayerPersistentData;
class PowerBar;
class SceneObject;

class IngameUIController : public Behaviour {
 public:
  /// The run it shows, handed over by the HUD's builder.
  Ref<GameRun> gameController;
  Ref<PlayerPersistentData> playerData;
  Ref<GameFlowData> data;
  Ref<PowerBar> pBar;
  Ref<SceneObject> groupBottomPropPlacing;
  Ref<SceneObject> groupBottomSimulating;
  Ref<SceneObject> simulating;
  Ref<SceneObject> pause;
  Ref<SceneObject> endgame;
  Ref<EndgameUIController> endgameController;
  Ref<Label> lbScore, lbBest;
  /// The captions of the in-game screens, filled from the language pack when the HUD starts.
  Ref<IngameMultilang> iMultilang;
  /// The buttons shown before the run (item lists, props, poses) and during it (eject, use kit).
  Ref<Grid> buttonGrid;
  Ref<Grid> simulatingGrid;

  void OnGameStateChange(GAMESTATE state);
  void ShowScore(int64_t total);
  void WatchAdsFreeCoin() {}
  void FaceCapture() {}

 protected:
  void start() override;
  void onDestroy() override;

 private:
  Event<GAMESTATE>::Id stateListener_ = 0;
  Event<int64_t>::Id scoreListener_ = 0;
  Event<>::Id newGameListener_ = 0;
  Event<const RunResult&>::Id runEndedListener_ = 0;
};

}  // namespace tumble
