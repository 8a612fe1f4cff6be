#pragma once
// The hub of the gameplay scene: the state of the run, the creation of the level, the doll, the
// vehicle and the kit, the launch, the end-of-run count, the end of the run, pause, restart, the
// way back to the menu, prop placement and the pose arrows. The item lists are the in-game shop's
// (`IngameShopUI`), the rate question is `RatePrompt`'s.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/GameRun.h"
#include "game/data/LevelRequest.h"
#include "game/run/RunCommand.h"

namespace tumble {

class CountLabel;
class GameFlowData;
class GameParticlesManager;
class IngameShopUI;
class RatePrompt;
class RandomHexagon;
class SceneObject;

struct FaceTexture;

/// The run's state, score, parts and the operations below the controller are those of `GameRun`.
class GameController : public GameRun {
 public:
  /// The live controller of the gameplay scene, or null.
  static GameController* instance();
  /// Where a run's way out (the pause panel's Levels and Menu, the end screen's) goes instead of
  /// the menu: true when it took the player there (the level editor, after a test). None: the menu.
  static inline std::function<bool()> wayOut;

  // Set by the scene builder.
  /// What the scene was asked to play (a replay asks for the level of its record); none spawns
  /// no level.
  std::optional<LevelRequest> levelRequest;
  Ref<SceneObject> propsButton;
  Ref<SceneObject> useKitButton;
  Ref<SceneObject> ejectButton;
  int lastSelectedPose = 0;
  int lastDollID = 0;
  int lastVehicleID = -1;
  int lastKitID = -1;
  Ref<GameParticlesManager> gameParticles;
  Ref<RandomHexagon> hexaLevel1, hexaLevel2, hexaLevel3;
  GameFlowData* gFData = nullptr;
  Ref<SceneObject> UIs;
  /// Asked at the end of every run.
  Ref<RatePrompt> ratePrompt;
  Ref<IngameShopUI> ingameShopUI;
  Ref<CountLabel> lbCount;
  bool counting = false;
  RoutineId counter = 0;
  GAMESTATE prevPause = GAMESTATE::JUST_LOADED;
  /// The face the doll wears (`PhotoFace`'s, followed as it changes), null for none.
  std::shared_ptr<const FaceTexture> capturedFace;
  /// Every command of the player as it is carried out (not those of a run's own set-up), so a
  /// recorder can write the run down and a replay can give the same commands again.
  Event<const RunCommand&> OnCommand;

  // Run operations.
  void startNewGame() override;
  void spawnLevel();
  void createDoll(int id) override;
  void createVehicle(int id) override;
  void createKit(int id) override;
  void createGDLinks(Transform& t);
  void placeProp(int id, PropPlacer& propPlacer) override;
  void ShowFace(std::shared_ptr<const FaceTexture> texture, float aspectRatio);
  void startSimulate(float amount) override;
  void readySimulate() override;
  void resetSimulate() override;
  void ClickResetSimulate() override;
  bool dropCrate(int number) override;
  void ClickResetSimulates();
  /// The end-of-run count: started while the doll rests, stopped while it moves.
  void startCountEndGame();
  void stopCountEndgame();
  /// Ends the run as the count does when it runs out.
  void endGame();
  void pauseGame() override;
  void resumeGame() override;
  void toLevels() override;
  void toMenu() override;
  Transform* dollToFollow() const override;
  void Eject();
  void UseKit();
  void ClearProps();
  void showUIs(bool flag);

  // Prop placement and poses.
  void selectProps();
  void nextPose();
  void prevPose();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Routine coroCount();
  /// Ends the run: settles, raises and stores its result, then enters POSTGAME.
  void endRun(bool byLimit);
  RunResult settleResult(bool endedByLimit) const;
  void restartRun();
  uint64_t faceListener_ = 0;
  void command(RunCommand c);

  bool settingUp_ = false;  // inside startNewGame: its own choices are not the player's commands
};

}  // namespace tumble
