#include "game/replay/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/PlayerPersistentData.h"
#include "game/kits/Kit.h"
#include "game/levels/Level.h"
#include "game/levels/PropPlacer.h"
#include "game/replay/ReplayLimits.h"
#include "game/replay/SceneDigest.h"
#include "game/run/GameController.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

namespace {

std::vector<int> propsOn(const Level* level) {
  std::vector<int> ids;
  if (!level) return ids;
  for (const Ref<PropPlacer>& p : level->placers) ids.push_back(p && p->currentProp ? p->currentProp->id : -1);
  return ids;
}

}  // namespace

void RunRecorder::attach(GameController& gc) {
  gc_ = &gc;
  // A replayed scene is recorded too: it is the same scene again, so the player's runs after the
  // replayed one are recorded with all that came before.
  waitingForStart_ = true;
  recording_ = tooLong_ = false;
  scene_ = ReplayRecord{};
  scene_.run = 0;
  gc.OnCommand.add([this](const RunCommand& c) { onCommand(c); });
  gc.OnRunEnded.add([this](const RunResult& result) {
    if (recording_) onEnded(result);
  });
  gc.score.OnScoreAdded.add([this](int64_t amount, SCORE_TYPE type) { onPoints(amount, type); });
}

void RunRecorder::frameStarted(const TimeState& t, const Random::State& random) {
  if (!waitingForStart_) return;
  waitingForStart_ = false;
  startFrame_ = t.frameCount;
  scene_.startClock = ClockSnapshot::of(t);
  scene_.startRandom = random;
  scene_.seed = Random::shared().seed();
}

void RunRecorder::frameEnded() {
  if (waitingForStart_ || tooLong_ || !gc_) return;
  int frame = frameOfScene();
  // Past the last frame a replayable run can end in, a scene left standing keeps no trail.
  if (frame > replaylimits::kEndFrame) return;
  if (frame == static_cast<int>(scene_.trail.size()) * ReplayRecord::kTrailStep) scene_.trail.push_back(sceneDigest(*gc_));
}

int RunRecorder::frameOfScene() const {
  return static_cast<int>(Engine::current().time().frameCount - startFrame_);
}

void RunRecorder::onCommand(const RunCommand& c) {
  if (!gc_ || tooLong_) return;
  const TimeState& t = Engine::current().time();
  if (c.kind == RunCommand::Kind::NewGame) {
    beginRun();
    // The scene's first set-up is its own start; every later one is the player's restart.
    if (scene_.run == 1) return;
  }
  if (frameOfScene() > kMaxSceneFrames || scene_.events.size() >= replaylimits::kEvents) {
    tooLong_ = true;
    recording_ = false;
    logLine("this gameplay scene has been played too long for its later runs to be replayed");
    return;
  }
  scene_.events.push_back({frameOfScene(), ReplayEvent::whenOf(t.phase), c});
  if (c.kind == RunCommand::Kind::Launch && recording_) {
    GameController& gc = *gc_;
    run_.launchFrame = frameOfScene();
    run_.power = c.power;
    run_.doll = gc.lastDollID;
    run_.vehicle = gc.currentVehicle ? gc.lastVehicleID : -1;
    // A kit hangs on its doll: a doll chosen after the kit came without it.
    run_.kit = gc.currentKit ? gc.lastKitID : -1;
    run_.props = propsOn(gc.currentLevel.get());
  }
}

void RunRecorder::beginRun() {
  GameController& gc = *gc_;
  ++scene_.run;
  if (scene_.run == 1) {
    scene_.build = build;
    scene_.level = gc.levelRequest ? gc.levelRequest->level.levelID : 0;
    scene_.startDoll = gc.lastDollID;
    scene_.startVehicle = gc.lastVehicleID;
    scene_.startKit = gc.lastKitID;
    scene_.startPose = gc.lastSelectedPose;
    scene_.sound = PlayerPersistentData::Sound();
    scene_.slow = PlayerPersistentData::Slow();
  }
  recording_ = true;
  run_ = ReplayRecord{};
  run_.run = scene_.run;
  run_.setUpFrame = frameOfScene();
  biggestHit_ = firstBreak_ = ReplayMoment{};
}

void RunRecorder::onPoints(int64_t amount, SCORE_TYPE type) {
  if (!recording_ || run_.launchFrame < 0) return;
  if (type == SCORE_TYPE::BONEBREAK && firstBreak_.kind == ReplayMoment::Kind::None)
    firstBreak_ = {ReplayMoment::Kind::BoneBreak, frameOfScene(), amount};
  if (type == SCORE_TYPE::DAMAGE && amount > biggestHit_.points)
    biggestHit_ = {ReplayMoment::Kind::Hit, frameOfScene(), amount};
}

void RunRecorder::onEnded(const RunResult& result) {
  recording_ = false;
  // A run shown again is no new run.
  if (!gc_ || gc_->replaying || run_.launchFrame < 0) return;
  ReplayRecord r = scene_;
  r.run = run_.run;
  r.setUpFrame = run_.setUpFrame;
  r.launchFrame = run_.launchFrame;
  r.endFrame = frameOfScene();
  r.doll = run_.doll;
  r.vehicle = run_.vehicle;
  r.kit = run_.kit;
  r.power = run_.power;
  r.props = run_.props;
  r.tally = ReplayTally::of(result.score);
  r.tally.coins = result.coinEarnedAmount;
  r.tally.newBest = result.bestScore;
  r.moment = firstBreak_.kind != ReplayMoment::Kind::None ? firstBreak_ : biggestHit_;
  // A run the replay reader would refuse (more commands in a frame than it takes, a clock beyond
  // its bounds) gives no replay.
  std::string refused;
  if (!parseReplay(r.toText(), refused)) {
    logLine("this run cannot be replayed: " + refused);
    return;
  }
  last_ = std::move(r);
  if (onRunEnded) onRunEnded(*last_);
}

}  // namespace tumble
