#pragma once
// The run as every folder below the game controller sees it: its state and the event of each
// change, its score, what it is made of (level, doll, vehicle, kit), the shared explosion sound and
// the few operations the hazards, the camera and the in-game interface call. The game controller
// (game/run) is the one implementation; the folders below are handed it (`InRun`), so none reaches
// up into the controller itself. When a run ends it settles its `RunResult` and raises it.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/EndgameTally.h"
#include "game/core/Enums.h"
#include "game/core/RunResult.h"
#include "game/core/Score.h"

namespace tumble {

class AudioSource;
class Doll;
class IngameCamera;
class InstantiateObject;
class Kit;
class Level;
class PanelMission;
class PropPlacer;
class Transform;
class Vehicle;

class GameRun : public Behaviour {
 public:
  /// Raised after every change of state, with the new state.
  Event<GAMESTATE> OnStateChange;
  /// Raised at the end of every run's set-up, the scene's first and each restart. A restart from
  /// PREGAME_READY changes no state, so this is how the interface hears of it.
  Event<> OnNewGame;
  /// Raised once when a run ends, with what it came to, before it is stored and before the state
  /// turns to POSTGAME (the end screen holds the coins back on the counter until it has counted them).
  Event<const RunResult&> OnRunEnded;
  /// The live run of the gameplay scene, or null: for what looks on from outside the scene (the
  /// app's commands, the monkey). What belongs to the run is handed it instead (`InRun`).
  static GameRun* current();

  Ref<Doll> currentDoll;
  Ref<Vehicle> currentVehicle;
  Ref<Level> currentLevel;
  Ref<Kit> currentKit;

  GAMESTATE State() const { return _currentState; }
  /// A new value is stored and raised on `OnStateChange`; the value already held raises nothing.
  void State(GAMESTATE value);
  bool simulating() const { return _currentState == GAMESTATE::SIMULATING; }

  // Set by the scene builder.
  Ref<IngameCamera> iCamera;
  /// The run's score; one object for the life of the run.
  Score score;
  /// Adds points to `score` while the run is in SIMULATING; points earned before the launch,
  /// during a pause or after the end of the run are dropped.
  void addScore(int64_t amount, SCORE_TYPE type) {
    if (simulating()) score.addScore(amount, type);
  }
  /// The shared explosion sound source the bombs and explosives play on.
  Ref<AudioSource> explodeAudio;
  /// The panel that announces the level's unlock mission.
  Ref<PanelMission> pMission;
  /// The run shown is a replay of a recorded one: it takes no keys and counts, records and pays
  /// nothing at its end; `replayCoins` are the coins the recorded run earned, for the end screen.
  bool replaying = false;
  int replayCoins = 0;
  /// Score points per coin, the new-best share and the coin ceiling of the run's result.
  TallyRates rates;
  /// What the last run came to, once it has ended; none while a run is under way.
  const std::optional<RunResult>& result() const { return result_; }

  /// The first template of `pool` whose id is `id`, or null.
  static const InstantiateObject* getTemplate(const std::vector<const InstantiateObject*>& pool, int id);

  // Run operations.
  virtual void startNewGame() = 0;
  virtual void createDoll(int id) = 0;
  virtual void createVehicle(int id) = 0;
  virtual void createKit(int id) = 0;
  virtual void placeProp(int id, PropPlacer& propPlacer) = 0;
  virtual void startSimulate(float amount) = 0;
  virtual void readySimulate() = 0;
  virtual void resetSimulate() = 0;
  virtual void ClickResetSimulate() = 0;
  virtual void pauseGame() = 0;
  virtual void resumeGame() = 0;
  virtual void toLevels() = 0;
  virtual void toMenu() = 0;
  /// Drops explosive crate number `number` of the application's run into the level (the video
  /// offer's gift); false when the level has no placer to drop it above.
  virtual bool dropCrate(int number) = 0;
  /// What the camera follows: the doll's spine, or null with no doll.
  virtual Transform* dollToFollow() const = 0;

 protected:
  /// Records this run as `current()`; false (and this object destroyed) when another run already is.
  bool claimCurrent();
  void onDestroy() override;
  std::optional<RunResult> result_;

 private:
  GAMESTATE _currentState = GAMESTATE::JUST_LOADED;
};

}  // namespace tumble
