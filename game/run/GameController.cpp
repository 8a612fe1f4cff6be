/*
 * Runs a gameplay scene: start spawns the level once, then every run goes from set-up through
 * launch to its end on that same level. The player's choices are announced through command(),
 * where the recorder and the replayer listen, and settingUp_ mutes those that a set-up makes for
 * itself. The last doll, vehicle, kit and pose carry over from one set-up to the next. endRun
 * settles the result once, raises OnRunEnded, saves unless this is a replay, and then enters
 * POSTGAME.
 */
#include "game/run/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/EndgameTally.h"
#include "game/core/InRun.h"
#include "game/core/Shown.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/RewardSettings.h"
#include "game/data/RunEndRulesFile.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/fx/IngameCamera.h"
#include "game/host/Constant.h"
#include "game/host/GetBSc.h"
#include "game/kits/Kit.h"
#include "game/levels/Level.h"
#include "game/levels/LevelArt.h"
#include "game/levels/PropPlacer.h"
#include "game/levels/RandomHexagon.h"
#include "game/levels/TerrainArt.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/FaceTexture.h"
#include "game/ragdoll/GroundDetector.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/ui/CountLabel.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/LoadUIAsync.h"
#include "game/ui/PanelMission.h"
#include "game/ui/RatePrompt.h"
#include "game/ui/ShopCoinUI.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

namespace {

// Destruction waits for the end of the frame, and a tap is handled before the frame's physics:
// an object of the old run would share that physics with the new one (hits, blood, a doll on a
// doll). Deactivated now, it takes no part in anything before it goes.
void removeFromRun(SceneObject& o) {
  o.setActive(false);
  destroy(o);
}

}  // namespace

// Null when there is no current run or when it is another kind of GameRun.
GameController* GameController::instance() { return dynamic_cast<GameController*>(GameRun::current()); }

void GameController::awake() {
  if (!claimCurrent()) return;
  gFData = GameFlowData::instance();
  capturedFace = PhotoFace::current().worn();
  // The listener holds a Ref and checks it, so a face change after this controller is gone does
  // nothing.
  Ref<GameController> self(this);
  faceListener_ = PhotoFace::current().changed.add([self] {
    if (!self) return;
    auto face = PhotoFace::current().worn();
    self->ShowFace(face, face ? face->aspect() : 1.0f);
  });
}

// The level comes first because the set-up resets it and places the doll and the vehicle at its
// spawns. Restarts call only startNewGame and so keep this level.
void GameController::start() {
  spawnLevel();
  startNewGame();
}

void GameController::onDestroy() {
  // The listener is missing when awake stopped at claimCurrent.
  if (faceListener_) PhotoFace::current().changed.remove(faceListener_);
  GameRun::onDestroy();
}

void GameController::update() {
  // A replay gives the recorded commands; the keys would make another run of it.
  if (replaying) return;
  // D, E and R go through methods that raise commands, so a replay gets them as well; S hides the
  // interface and raises none.
  Input& in = Engine::current().service<Input>();
  if (in.keyPressed("S")) showUIs(false);
  if (in.keyPressed("D")) restartRun();
  if (in.keyPressed("E")) Eject();
  if (in.keyPressed("R")) UseKit();
}

// Without a request, a template or a Level on it, currentLevel stays null; the later methods check
// for that and go on without a level.
void GameController::spawnLevel() {
  SceneObject* o = levelRequest ? Engine::current().templates().instantiate(levelRequest->level.templateName) : nullptr;
  currentLevel = o ? o->getComponent<Level>() : nullptr;
  if (!currentLevel) {
    logLine("the gameplay scene has no level to spawn");
    return;
  }
  InRun::hand(*o, this);
  // The level's obstacle groups are the controller's to scatter every run.
  if (currentLevel->hexaLevel1) hexaLevel1 = currentLevel->hexaLevel1;
  if (currentLevel->hexaLevel2) hexaLevel2 = currentLevel->hexaLevel2;
  if (currentLevel->hexaLevel3) hexaLevel3 = currentLevel->hexaLevel3;
  currentLevel->exportPropPlacers(iCamera.get());
  if (iCamera) {
    std::shared_ptr<const TerrainArt> terrain = terrainOf(currentLevel->object());
    // The lambda holds its own share of the terrain, so the camera can go on asking without
    // reaching into the level.
    iCamera->groundUnder = [terrain](float x, float y) -> std::optional<float> {
      return terrain ? tumble::groundUnder(*terrain, x, y) : std::nullopt;
    };
  }
  Ref<GameController> self(this);
  for (const Ref<PropPlacer>& placer : currentLevel->placers)
    if (placer) placer->gameController = this;
  for (const Ref<PropPlacer>& placer : currentLevel->placers)
    if (placer)
      placer->OnChoose.add([self](PropPlacer& chosen) {
        if (self && self->ingameShopUI) self->ingameShopUI->showList(SHOP_TYPE::PROP, &chosen);
      });
  setShown(propsButton, currentLevel->hasPlacers());
}

// The commands a set-up makes for itself stay quiet: its NewGame stands for all of them.
void GameController::command(RunCommand c) {
  if (!settingUp_ && OnCommand.hasListeners()) OnCommand.raise(c);
}

// Announced only after a crate was made, so a number that drops nothing leaves no command in the
// record.
bool GameController::dropCrate(int number) {
  SceneObject* crate = GetBSc::dropCrate(number);
  if (!crate) return false;
  InRun::hand(*crate, this);
  command({RunCommand::Kind::Crate, number});
  return true;
}

// Sets up a run from the last choices, for the first run as for every restart. NewGame must go out
// before settingUp_ is raised, or command() would swallow it.
void GameController::startNewGame() {
  command({RunCommand::Kind::NewGame});
  // The create calls below raise commands of their own. Recorded, they would be replayed on top of
  // the NewGame that already makes them.
  settingUp_ = true;
  // A restart can come from the pause, where time is frozen.
  if (GameTimeManager* tm = GameTimeManager::instance()) tm->normalTime();
  if (gameParticles) gameParticles->ResetParticles();
  if (currentLevel) currentLevel->ResetLevel();
  // The order matters: createVehicle moves the doll to the vehicle's spawn and loads its pose, and
  // createKit attaches to the doll that is there.
  createDoll(lastDollID);
  createVehicle(lastVehicleID);
  createKit(lastKitID);
  score.reset();
  // Emptying the result is what lets endRun settle this run.
  result_.reset();
  for (auto* h : {&hexaLevel1, &hexaLevel2, &hexaLevel3})
    if (*h) (*h)->Reposition();
  settingUp_ = false;
  showUIs(true);
  if (currentLevel && pMission) {
    // A mission without an amount, or one already done from the start, is not shown.
    const UnlockMission& m = currentLevel->specialUnlock;
    if (m.amount >= 1 && !m.doneFromStart) pMission->ShowMission(m);
  }
  State(GAMESTATE::PREGAME_READY);
  // Raised last, so listeners find the new run complete and its state set.
  OnNewGame.raise();
}

// With no spawn set, the object stays where its template put it.
static void placeAtSpawn(Transform& t, const Ref<SceneObject>& spawn) {
  if (spawn) t.setPosition(spawn->transform().position());
}

// Replaces the doll but keeps the old one's pose and pose prefix for the new one. The vehicle
// stays, so the doll goes to the spawn that fits it; a kit already there is not attached again.
void GameController::createDoll(int id) {
  command({RunCommand::Kind::Doll, id});
  std::string prefix;
  if (currentDoll) {
    lastSelectedPose = currentDoll->currentPose;
    prefix = currentDoll->savedPrefix;
    removeFromRun(currentDoll->object());
    currentDoll = nullptr;
  }
  const InstantiateObject* t = gFData ? getTemplate(gFData->dollPool, id) : nullptr;
  SceneObject* o = t ? t->create() : nullptr;
  currentDoll = o ? o->getComponent<Doll>() : nullptr;
  if (!currentDoll) {
    logLine("no doll template of id " + std::to_string(id));
    return;
  }
  o->setName("Doll");
  currentDoll->gc = this;
  currentDoll->endRules = runEndRules();
  Ref<GameController> self(this);
  // The doll's events drive the end of the run: at rest starts the count, moving stops it, and the
  // time limit ends the run at once.
  currentDoll->OnVehicleLetGo.add([self] {
    if (self) setShown(self->ejectButton, false);
  });
  currentDoll->OnAtRest.add([self] {
    if (self) self->startCountEndGame();
  });
  currentDoll->OnMoving.add([self] {
    if (self) self->stopCountEndgame();
  });
  currentDoll->OnTimeLimit.add([self] {
    if (!self) return;
    // The count is stopped first, so it does not run on over the end screen.
    self->stopCountEndgame();
    self->endRun(true);
  });
  createGDLinks(o->transform());
  if (currentLevel)
    placeAtSpawn(o->transform(), currentVehicle ? currentLevel->vehicleSpawn : currentLevel->noVehicleSpawn);
  setShown(currentDoll->pushStart, !currentVehicle);
  currentDoll->loadPose(prefix, lastSelectedPose);
  // The face keeps its own proportions (the head's), whatever the screen's.
  ShowFace(capturedFace, capturedFace ? capturedFace->aspect() : 1.0f);
  // Set only once a doll was made: after a missing template, the next restart goes back to the
  // doll before.
  lastDollID = id;
}

// A negative id means on foot. The doll is kept and moved to the matching spawn, and its pose is
// loaded anew because poses go by the vehicle's prefix.
void GameController::createVehicle(int id) {
  command({RunCommand::Kind::Vehicle, id});
  if (currentVehicle) {
    // Swapping vehicle 2 for 3 starts from pose 0, while a restart with 2 again keeps the pose.
    if (id != lastVehicleID) lastSelectedPose = 0;
    removeFromRun(currentVehicle->object());
    currentVehicle = nullptr;
  }
  lastVehicleID = id;
  Doll* doll = currentDoll.get();
  if (id < 0) {
    if (doll && currentLevel) placeAtSpawn(doll->transform(), currentLevel->noVehicleSpawn);
    if (doll) setShown(doll->pushStart, true);
  } else {
    const InstantiateObject* t = gFData ? getTemplate(gFData->vehiclePool, id) : nullptr;
    SceneObject* o = t ? t->create() : nullptr;
    currentVehicle = o ? o->getComponent<Vehicle>() : nullptr;
    if (currentVehicle) {
      InRun::hand(*o, this);
      createGDLinks(o->transform());
      if (doll && currentLevel) placeAtSpawn(doll->transform(), currentLevel->vehicleSpawn);
      if (doll) setShown(doll->pushStart, false);
      if (currentLevel) placeAtSpawn(o->transform(), currentLevel->vehicleSpawn);
      o->setName("Vehicle");
    } else {
      logLine("no vehicle template of id " + std::to_string(id));
    }
  }
  // A vehicle whose template is missing also ends here with the on-foot poses.
  if (doll) doll->loadPose(currentVehicle ? currentVehicle->prefix : std::string("NoVehicle"), lastSelectedPose);
}

// A negative id takes the kit away and makes none.
void GameController::createKit(int id) {
  command({RunCommand::Kind::Kit, id});
  if (currentKit) {
    removeFromRun(currentKit->object());
    currentKit = nullptr;
  }
  lastKitID = id;
  if (id < 0) return;
  const InstantiateObject* t = gFData ? getTemplate(gFData->kitPool, id) : nullptr;
  SceneObject* o = t ? t->create() : nullptr;
  currentKit = o ? o->getComponent<Kit>() : nullptr;
  if (!currentKit) return;
  InRun::hand(*o, this);
  Ref<GameController> self(this);
  currentKit->OnUsedUp.add([self] {
    if (self) setShown(self->useKitButton, false);
  });
  if (currentDoll) currentKit->Attach(*currentDoll);
}

// Links each detector to the one on its direct parent. A parent without a detector breaks the
// chain: the search goes no higher.
void GameController::createGDLinks(Transform& t) {
  for (GroundDetector* gd : t.object().getComponentsInChildren<GroundDetector>(false)) {
    Transform* parent = gd->transform().parent();
    if (!parent) continue;
    if (GroundDetector* up = parent->object().getComponent<GroundDetector>()) up->AddLink(gd);
  }
}

// The command carries the placer's index and not the object, since a replay has other objects in
// the same order. RunReplayer::apply turns the index back into a placer.
void GameController::placeProp(int id, PropPlacer& propPlacer) {
  if (currentLevel)
    for (size_t i = 0; i < currentLevel->placers.size(); ++i)
      if (currentLevel->placers[i].get() == &propPlacer) command({RunCommand::Kind::Prop, id, static_cast<int>(i)});
  const InstantiateObject* t = gFData ? getTemplate(gFData->propPool, id) : nullptr;
  SceneObject* o = t ? t->create() : nullptr;
  if (o) InRun::hand(*o, this);
  propPlacer.PlaceProp(o ? o->getComponent<Prop>() : nullptr);
}

Transform* GameController::dollToFollow() const { return currentDoll ? currentDoll->transformToFollow() : nullptr; }

void GameController::ShowFace(std::shared_ptr<const FaceTexture> texture, float aspectRatio) {
  // Kept here for the next doll as well, and to keep the texture alive while the doll is given a
  // bare pointer to it.
  capturedFace = std::move(texture);
  if (currentDoll) currentDoll->SetFace(capturedFace.get(), aspectRatio);
}

// The command goes out before anything moves, because the recorder reads the doll, vehicle, kit
// and props of the launch from this controller.
void GameController::startSimulate(float amount) {
  command({RunCommand::Kind::Launch, 0, 0, amount});
  if (currentDoll) currentDoll->StartSimulate(amount, currentVehicle.get());
  if (currentKit && currentDoll) currentKit->StartSimulate(*currentDoll);
  setShown(useKitButton, static_cast<bool>(currentKit));
  setShown(ejectButton, static_cast<bool>(currentVehicle));
  State(GAMESTATE::SIMULATING);
}

// Undoes what selectProps opened: the camera's props view and the placers.
void GameController::readySimulate() {
  logLine("readySimulate");
  command({RunCommand::Kind::Ready});
  if (iCamera) iCamera->propsView = false;
  if (currentLevel) currentLevel->hidePropPlacers();
  State(GAMESTATE::PREGAME_READY);
}

// The count must stop first, or the one begun for the old run would end the new one.
void GameController::restartRun() {
  stopCountEndgame();
  startNewGame();
}

void GameController::resetSimulate() { restartRun(); }
void GameController::ClickResetSimulate() { restartRun(); }

void GameController::ClickResetSimulates() {
  // Nothing restarts until the callback is called; the coins are then granted outside the run's
  // own result.
  Constant::openVideo([this] {
    restartRun();
    PlayerPersistentData::grantCoins(rewardSettings().videoRetryCoins);
  });
}

// counting stays true after the count has run out, so a doll that reports rest again on the end
// screen starts no second count. stopCountEndgame clears it.
void GameController::startCountEndGame() {
  if (counting) return;
  counting = true;
  if (lbCount) lbCount->object().setActive(true);
  stopRoutine(counter);
  counter = startRoutine(coroCount());
}

// One second with no number, then 3, 2 and 1 for a second each: the run ends four seconds after
// the doll came to rest, unless stopCountEndgame stops the routine.
Routine GameController::coroCount() {
  if (lbCount) lbCount->setText("");
  co_await waitSeconds(1);
  for (const char* n : {"3", "2", "1"}) {
    if (lbCount) {
      lbCount->setText(n);
      lbCount->replayTween();
    }
    co_await waitSeconds(1);
  }
  if (lbCount) lbCount->object().setActive(false);
  // Cleared before endGame, so nothing the end sets off can stop this routine while it is still
  // running.
  counter = 0;
  endGame();
}

// Also called when no count is going, by restarts and by the time limit; it then just leaves
// everything cleared.
void GameController::stopCountEndgame() {
  counting = false;
  stopRoutine(counter);
  counter = 0;
  if (lbCount) lbCount->object().setActive(false);
}

// Gathers the figures without storing anything; a missing level, doll or vehicle leaves its part
// at the default.
RunResult GameController::settleResult(bool endedByLimit) const {
  RunResult r;
  r.levelID = currentLevel ? currentLevel->levelID : 0;
  r.score = score.figures();
  r.endedByLimit = endedByLimit;
  r.withVehicle = lastVehicleID != -1;
  if (const Doll* doll = currentDoll.get()) {
    r.airTime = doll->TotalAirTime;
    r.flips = doll->TotalFlipCount;
    r.bonesBroken = static_cast<int>(doll->listBreakPart.size());
    r.partsTorn = static_cast<int>(doll->listTearedPart.size());
  }
  if (currentVehicle) r.vehicleBreaks = currentVehicle->totalBreaks;
  r.replayed = replaying;
  if (replaying) {
    // The coins are worked out all the same (their ceiling draws a random number, and the replay
    // draws what the run drew), but the replay shows the coins the recorded run earned.
    coinsForScore(r.score.totalScore, false, rates);
    r.coinEarnedAmount = replayCoins;
  } else {
    // Asked before endRun stores the run, or the score would be compared with itself. The answer
    // then goes into the coins.
    r.bestScore = PlayerPersistentData::beatsBestScore(r.levelID, r.score.totalScore);
    r.coinEarnedAmount = coinsForScore(r.score.totalScore, r.bestScore, rates);
  }
  return r;
}

void GameController::endGame() { endRun(false); }

void GameController::endRun(bool byLimit) {
  // A run ends once; a second call (a test, a late count) settles nothing again.
  if (result_) return;
  // A replay shows a run again: it counts for nothing (missions, achievements, the rate question).
  if (!replaying && ratePrompt) ratePrompt->CheckShowRate();
  showUIs(true);
  result_ = settleResult(byLimit);
  const RunResult& r = *result_;
  // r refers to result_ and is used again below, so a listener must not start a new run from here:
  // startNewGame empties result_.
  OnRunEnded.raise(r);
  if (!replaying) {
    // The mission's counter, the best score, a dozen achievement records and the coins reach the
    // disk in one commit.
    PlayerPersistentData::saveTogether([this, &r] {
      if (currentLevel) currentLevel->specialUnlock.AddUnlock(r.score.totalScore, r.withVehicle);
      if (PlayerPersistentData* data = PlayerPersistentData::instance()) data->storeRunResult(r);
    });
    if (gFData) gFData->simulateCount += 1;
  }
  // Last, so whoever reacts to POSTGAME finds the result settled and a player's run already saved.
  // The replayer takes its end from this change.
  State(GAMESTATE::POSTGAME);
}

void GameController::pauseGame() {
  command({RunCommand::Kind::Pause});
  // Taken before the state changes, so a pause while placing props resumes to placing props.
  prevPause = State();
  GameTimeManager::freeze();
  State(GAMESTATE::PAUSE);
}

void GameController::resumeGame() {
  command({RunCommand::Kind::Resume});
  State(prevPause);
  if (GameTimeManager* tm = GameTimeManager::instance()) tm->normalTime();
}

// Time goes back to normal before any way out, since leaving from the pause would carry the freeze
// along.
static void leaveRun(GameFlowData* data, bool toLevelList) {
  if (GameTimeManager* tm = GameTimeManager::instance()) tm->normalTime();
  // A level tried from the editor goes back to the editor.
  if (GameController::wayOut && GameController::wayOut()) return;
  // Set before the load, so that it is in place when the menu comes up.
  if (data) data->loadLevelsList = toLevelList;
  if (LoadUIAsync* loader = LoadUIAsync::instance())
    loader->LoadMenu();
  else
    Engine::current().scenes().load("menu");
}

void GameController::toLevels() { leaveRun(gFData, true); }
void GameController::toMenu() { leaveRun(gFData, false); }

// The button is not hidden here: that happens when the doll reports that it let go of the vehicle.
void GameController::Eject() {
  logLine("Call Eject");
  command({RunCommand::Kind::Eject});
  if (currentDoll) currentDoll->eject();
}

// Without a kit no command goes out, so stray key presses do not fill the record. The button stays
// as long as uses remain.
void GameController::UseKit() {
  if (!currentKit) return;
  command({RunCommand::Kind::UseKit});
  int remaining = currentKit->useKit();
  setShown(useKitButton, remaining > 0);
}

void GameController::ClearProps() {
  command({RunCommand::Kind::ClearProps});
  if (currentLevel) currentLevel->clearProps();
}

void GameController::showUIs(bool flag) {
  setShown(UIs, flag);
  if (ShopCoinUI* coins = ShopCoinUI::instance()) coins->object().setActive(flag);
}

// Prop placement and poses.

static void setChangeName(E_ChangeName n) {
  if (ItemChangeNameManager* m = ItemChangeNameManager::Instance()) m->changeName = n;
}

// Opens the placing of props; readySimulate closes it again.
void GameController::selectProps() {
  command({RunCommand::Kind::SelectProps});
  Constant::changeState(14);
  Constant::wuchu();
  setChangeName(E_ChangeName::selectProps);
  if (iCamera) iCamera->propsView = true;
  if (currentLevel) currentLevel->showPropPlacers();
  State(GAMESTATE::PREGAME_PROPS);
}

// The new pose lives in the doll until createDoll copies it into lastSelectedPose for the next
// one.
void GameController::nextPose() {
  Constant::wuchu();
  command({RunCommand::Kind::NextPose});
  if (currentDoll) currentDoll->nextPose();
}

void GameController::prevPose() {
  command({RunCommand::Kind::PrevPose});
  if (currentDoll) currentDoll->prevPose();
}

}  // namespace tumble
