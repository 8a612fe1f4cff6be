/*
 * Plays an armed record into one scene by calling the controller's own methods. attach gives the
 * controller the record's first choices, the first frameStarted puts back the clock and the random
 * state, and from then on each frame step hands over the commands that are due, through deliver
 * and apply. What the controller raises in return counts the set-ups, notes the launch time and
 * spots the run's end. Either checkTrail or runEnded calls finish, and after that no further
 * command is delivered.
 */
#include "game/replay/RunReplayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/levels/Level.h"
#include "game/levels/PropPlacer.h"
#include "game/replay/SceneDigest.h"
#include "game/run/GameController.h"

namespace tumble {

// Also null when no GameFlowData exists; attach then leaves the scene's own level request as it
// was.
const LevelEntry* recordedLevel(const ReplayRecord& record) {
  GameFlowData* data = GameFlowData::instance();
  return data ? data->catalogue().findLevel(record.level) : nullptr;
}

// Clearing gc_ keeps the frame steps idle until attach, so the scene still on screen gets none of
// these commands.
void RunReplayer::arm(ReplayRecord record) {
  record_ = std::move(record);
  used_ = false;
  gc_ = nullptr;
}

void RunReplayer::cancel() {
  record_.reset();
  gc_ = nullptr;
}

int RunReplayer::frameOfScene() const {
  if (!started_) return -1;
  return static_cast<int>(Engine::current().time().frameCount - startFrame_);
}

void RunReplayer::attach(GameController& gc) {
  if (!record_) return;
  // A record serves one scene: the next one attached after it drops the record and is left to the
  // player.
  if (used_) {
    cancel();
    return;
  }
  used_ = true;
  gc_ = &gc;
  logLine("replaying run " + std::to_string(record_->run) + " of a scene of level " + std::to_string(record_->level));
  started_ = finished_ = false;
  setUps_ = 0;
  next_ = 0;
  startPending_ = true;
  const ReplayRecord& r = *record_;
  // Set before the first set-up: the controller then ignores its keys, and endRun saves nothing.
  gc.replaying = true;
  gc.replayCoins = r.tally.coins;
  // The scene plays the level of the record, whatever its load asked for.
  if (const LevelEntry* level = recordedLevel(r)) gc.levelRequest = LevelRequest{*level};
  gc.lastDollID = r.startDoll;
  gc.lastVehicleID = r.startVehicle;
  gc.lastKitID = r.startKit;
  gc.lastSelectedPose = r.startPose;
  // The scene's own first set-up counts as 1 and each delivered restart adds one. For a record of
  // run 3, inRecordedRun turns true at the second restart, so launches and ends of runs 1 and 2
  // are passed over.
  gc.OnCommand.add([this](const RunCommand& c) {
    if (c.kind == RunCommand::Kind::NewGame) {
      ++setUps_;
      // What comes after the recorded run (the end screen's again) is the player's own.
      if (finished_ && gc_) gc_->replaying = false;
    }
    if (c.kind == RunCommand::Kind::Launch && inRecordedRun()) launchTime_ = Engine::current().time().time;
  });
  gc.OnStateChange.add([this](GAMESTATE s) {
    if (s == GAMESTATE::POSTGAME && inRecordedRun() && started_) runEnded();
  });
}

std::string ReplayResult::describe() const {
  if (reproduced) return "the replay came out as recorded: total " + std::to_string(tally.total);
  if (wentAnotherWayAt >= 0)
    return "the replay did not reproduce its run: the scene went another way by frame " +
           std::to_string(wentAnotherWayAt) + ", so the replay stopped there";
  return "the replay did not reproduce its run: total " + std::to_string(tally.total);
}

// Called from the change to POSTGAME, when the controller has already settled its result.
void RunReplayer::runEnded() {
  ReplayResult r;
  r.tally = ReplayTally::of(gc_->score);
  // The same score at another frame is another run all the same.
  r.reproduced = r.tally.sameScore(record_->tally) && frameOfScene() == record_->endFrame;
  // Copied after the comparison: a replay works out no new best, and its coins were given to it by
  // attach.
  r.tally.coins = record_->tally.coins;
  r.tally.newBest = record_->tally.newBest;
  r.gameSeconds = Engine::current().time().time - launchTime_;
  finish(r);
}

// Entry n of the trail belongs to frame n * kTrailStep, so the frame at 3 * kTrailStep is held
// against trail[3]. Frames in between, and those past the trail's end, pass unchecked.
void RunReplayer::checkTrail() {
  int frame = frameOfScene();
  const std::vector<uint32_t>& trail = record_->trail;
  if (frame % ReplayRecord::kTrailStep != 0) return;
  size_t at = static_cast<size_t>(frame / ReplayRecord::kTrailStep);
  if (at >= trail.size() || sceneDigest(*gc_) == trail[at]) return;
  ReplayResult r;
  r.tally = ReplayTally::of(gc_->score);
  r.wentAnotherWayAt = frame;
  finish(r);
}

// finished_ and reproduced_ are set before onFinished is called, so a listener that asks
// wentAnotherWay() already gets the answer.
void RunReplayer::finish(ReplayResult r) {
  finished_ = true;
  reproduced_ = r.reproduced;
  std::string line = r.describe();
  if (!r.reproduced) line += ", recorded " + std::to_string(record_->tally.total);
  logLine(line);
  if (onFinished) onFinished(r);
}

void RunReplayer::frameStarted() {
  if (!record_ || !gc_) return;
  if (startPending_) {
    // The scene was made at the end of the last frame; its controller starts in this one, makes
    // the level and sets up the first run, as the recorded scene's did on this clock and these draws.
    startPending_ = false;
    started_ = true;
    TimeState& t = Engine::current().time();
    record_->startClock.restoreInto(t);
    Random::shared().setState(record_->startRandom);
    // Read after the clock is restored, so this frame is frame 0 whatever count the restore left.
    startFrame_ = t.frameCount;
  }
  if (started_ && !finished_) deliver(ReplayEvent::When::Start);
}

void RunReplayer::frameUpdated() {
  if (record_ && gc_ && started_ && !finished_) deliver(ReplayEvent::When::Update);
}

void RunReplayer::frameEnded() {
  if (!record_ || !gc_ || !started_ || finished_) return;
  // The recorder took the scene's digest at this point, before the calls between frames.
  checkTrail();
  if (!finished_) deliver(ReplayEvent::When::After);
}

// Gives out every command due by this point of this frame. With commands at frame 10 Start, 10
// Update and 12 Start, the Start step of frame 10 gives the first, its Update step the second, and
// the third waits for frame 12. This relies on the events being in order and on Start, Update and
// After comparing in that order.
void RunReplayer::deliver(ReplayEvent::When when) {
  const std::vector<ReplayEvent>& events = record_->events;
  int frame = frameOfScene();
  // Commands of one frame keep their order: those of its start, of its update, after it.
  while (next_ < events.size() && !finished_) {
    const ReplayEvent& e = events[next_];
    if (e.frame > frame || (e.frame == frame && e.when > when)) break;
    ++next_;
    apply(e.command);
  }
}

// The controller raises each command again as it obeys, which is how the set-up count moves and
// how the recorder writes the replayed scene down too.
void RunReplayer::apply(const RunCommand& c) {
  if (!gc_) return;
  GameController& gc = *gc_;
  switch (c.kind) {
    // The plain restart, without the video and the coins of ClickResetSimulates.
    case RunCommand::Kind::NewGame: gc.ClickResetSimulate(); break;
    case RunCommand::Kind::Doll: gc.createDoll(c.id); break;
    case RunCommand::Kind::Vehicle: gc.createVehicle(c.id); break;
    case RunCommand::Kind::Kit: gc.createKit(c.id); break;
    // The record names a placer by its index in the level; an index out of range or an empty slot
    // is skipped.
    case RunCommand::Kind::Prop:
      if (Level* level = gc.currentLevel.get())
        if (c.placer >= 0 && static_cast<size_t>(c.placer) < level->placers.size() && level->placers[c.placer])
          gc.placeProp(c.id, *level->placers[c.placer]);
      break;
    case RunCommand::Kind::ClearProps: gc.ClearProps(); break;
    case RunCommand::Kind::SelectProps: gc.selectProps(); break;
    case RunCommand::Kind::Ready: gc.readySimulate(); break;
    case RunCommand::Kind::NextPose: gc.nextPose(); break;
    case RunCommand::Kind::PrevPose: gc.prevPose(); break;
    case RunCommand::Kind::Launch: gc.startSimulate(c.power); break;
    case RunCommand::Kind::Eject: gc.Eject(); break;
    case RunCommand::Kind::UseKit: gc.UseKit(); break;
    case RunCommand::Kind::Pause: gc.pauseGame(); break;
    case RunCommand::Kind::Resume: gc.resumeGame(); break;
    case RunCommand::Kind::Crate: gc.dropCrate(c.id); break;
  }
}

}  // namespace tumble
