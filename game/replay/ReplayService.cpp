#include "game/replay/ReplayService.h"

#include "engine/core/Engine.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/replay/ReplayLibrary.h"
#include "game/run/GameController.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/LoadUIAsync.h"

namespace tumble {

namespace {
constexpr const char* kNotReproducedKey = "replaynotreproduced";

// The gameplay scene again, on the level `record` was played on.
void loadLevelOf(const ReplayRecord& record) {
  if (const LevelEntry* level = recordedLevel(record))
    playLevel(*level);
  else
    Engine::current().scenes().load("gameplay");
}
}  // namespace

ReplayService& ReplayService::current() { return Engine::current().service<ReplayService>(); }

void ReplayService::attach(GameController& gc) {
  if (!recorder_.onRunEnded)
    recorder_.onRunEnded = [this](const ReplayRecord& run) {
      if (keep_) ReplayLibrary(PlayerPersistentData::dataFolder()).keep(run);
    };
  if (!replayer_.onFinished) replayer_.onFinished = [this](const ReplayResult& r) { replayFinished(r); };
  replayer_.attach(gc);
  recorder_.attach(gc);
}

const ReplayRecord* ReplayService::runToShowAgain() const {
  // The end screen of a replay (its controller still replaying) offers the replay again.
  GameController* gc = replayer_.controller();
  if (gc && gc->replaying && replayer_.finished() && replayer_.record())
    return replayer_.wentAnotherWay() ? nullptr : &*replayer_.record();
  return recorder_.lastRun() ? &*recorder_.lastRun() : nullptr;
}

void ReplayService::replayLastRun() {
  const ReplayRecord* run = runToShowAgain();
  if (!run) return;
  replayer_.arm(ReplayRecord(*run));
  loadLevelOf(*replayer_.record());
}

void ReplayService::replayFinished(const ReplayResult& result) {
  OnReplayFinished.raise(result);
  if (result.reproduced || !playerWatching_ || !replayer_.record()) return;
  const ReplayRecord& record = *replayer_.record();
  if (keep_) ReplayLibrary(PlayerPersistentData::dataFolder()).setAside(record);
  // The end screen offers it no more.
  if (recorder_.lastRun() && *recorder_.lastRun() == record) recorder_.forgetLastRun();
  HostOverlay::ensure().showToast(selectedLangpack().text(kNotReproducedKey));
  // What the scene shows now is no run the player played: the level starts afresh.
  loadLevelOf(record);
}

void ReplayService::beginFrame() {
  // A replay puts its scene on the recorded clock first; the recorder starts from what it finds.
  replayer_.frameStarted();
  presenter_.frameStarted(replayer_);
  recorder_.frameStarted(Engine::current().time(), Random::shared().state());
}

void ReplayService::draw() {
  replayer_.frameUpdated();
  presenter_.beforeDraw(replayer_);
}

void ReplayService::endFrame() {
  recorder_.frameEnded();
  replayer_.frameEnded();
}

}  // namespace tumble
