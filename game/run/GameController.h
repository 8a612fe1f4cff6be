#pragma once
// The hub of the gameplay scene: the state of the run, the creation of the level, the doll, the
// vehicle and the kit, the launch, the end-of-run count, the end of the run, pause, restart, the
// way back to the menu, and the item lists and rate prompt the in-game buttons open.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/Score.h"

namespace tumble {

class AudioSource;
class CountLabel;
class Doll;
class GameFlowData;
class GameParticlesManager;
class IngameCamera;
class IngameShopUI;
class InstantiateObject;
class Kit;
class Level;
class PanelMission;
class PropPlacer;
class RandomHexagon;
class SceneObject;
class Transform;
class Vehicle;

/// A picture for the doll's custom face; nothing in the game supplies one yet.
struct FaceTexture;

class GameController : public Behaviour {
 public:
  Event<GAMESTATE> OnStateChange;
  /// The live controller of the gameplay scene, or null.
  static GameController* instance();

  Ref<Doll> currentDoll;
  Ref<Vehicle> currentVehicle;
  Ref<Level> currentLevel;
  Ref<Kit> currentKit;

  GAMESTATE State() const { return _currentState; }
  void State(GAMESTATE value);

  // Set by the scene builder.
  Ref<SceneObject> propsButton;
  Ref<SceneObject> useKitButton;
  Ref<SceneObject> ejectButton;
  Ref<IngameCamera> iCamera;
  Score score;
  int lastSelectedPose = 0;
  int lastDollID = 0;
  int lastVehicleID = -1;
  int lastKitID = -1;
  Ref<GameParticlesManager> gameParticles;
  Ref<RandomHexagon> hexaLevel1, hexaLevel2, hexaLevel3;
  Ref<AudioSource> explodeAudio;
  GameFlowData* gFData = nullptr;
  Ref<SceneObject> UIs;
  Ref<PanelMission> pMission;
  Ref<SceneObject> rateDialog;
  int playCount = 0;
  Ref<IngameShopUI> ingameShopUI;
  Ref<CountLabel> lbCount;
  bool counting = false;
  RoutineId counter = 0;
  GAMESTATE prevPause = GAMESTATE::JUST_LOADED;
  const FaceTexture* capturedFace = nullptr;

  // Run operations.
  void startNewGame();
  void spawnLevel();
  void createDoll(int id);
  void createVehicle(int id);
  void createKit(int id);
  /// The first template of `pool` whose id is `id`, or null.
  static const InstantiateObject* getTemplate(const std::vector<const InstantiateObject*>& pool, int id);
  void createGDLinks(Transform& t);
  void placeProp(int id, PropPlacer& propPlacer);
  void ShowFace(const FaceTexture* texture, float aspectRatio);
  void startSimulate(float amount);
  void readySimulate();
  void resetSimulate();
  void ClickResetSimulate();
  void ClickResetSimulates();
  void startCountEndGame();
  void stopCountEndgame();
  void endGame();
  void pauseGame();
  void resumeGame();
  void toLevels();
  void toMenu();
  void Eject();
  void UseKit();
  void ClearProps();
  void showUIs(bool flag);

  // Item lists, poses and the rate prompt.
  void selectDolls();
  void selectVehicles();
  void selectKits();
  void selectProps();
  void selectDollss();
  void selectVehicless();
  void selectKitss();
  void selectPropss();
  void nextPose();
  void prevPose();
  void RateNow();
  void RateLater();
  void NeverRate();
  void CheckShowRate();
  int RateTheGame() const;
  void RateTheGame(int value);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Routine coroCount();
  void restartRun();
  GAMESTATE _currentState = GAMESTATE::JUST_LOADED;
};

}  // namespace tumble
