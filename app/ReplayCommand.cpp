/*
 * Plays a recorded run again as an encoded clip, headless with its tally printed, or in a window.
 * Each way prepares the game through `setUpReplay`, which turns down a record of another build or
 * of a level the content lacks, and arms the replayer before the gameplay scene starts. The
 * headless way goes through `checkReplay`, which steps an engine of its own until the replay
 * reports its end, then turns that result into a verdict and a report. The record is loaded from
 * its file before a way is chosen, so an unreadable one is refused alike for all of them.
 */
#include "app/ReplayCommand.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/GameSetup.h"
#include "app/ReplayVideo.h"
#include "app/WindowCommand.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerPersistentData.h"
#include "game/replay/ReplayService.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"

namespace {

using namespace tumble;

// A replay that is refused: a file that is no replay, edited, of another build, or a run that no
// longer comes out as recorded.
constexpr int kExitRefused = 2;
// Frames past the recorded end before a replay that never ends is given up.
constexpr int kSlackFrames = 60 * 10;

// Filled by the command line; an empty `video.out` means that no clip is asked for.
struct ReplayOptions {
  std::string file;
  bool headless = false;
  bool json = false;
  VideoOptions video;
};

// Sets the game up to play `record` in the next gameplay scene; false with the reason when this
// build or its content cannot (content problems also go to stderr, as they are found).
bool setUpReplay(Engine& engine, const AppOptions& options, const ReplayRecord& record, std::string& why) {
  // A replay changes no progress: it runs on a store in memory, with the recorded settings.
  if (!setUpGame(engine, options, {}, Saves::InMemory)) {
    why = "the game's content cannot be loaded";
    return false;
  }
  ReplayService& service = ReplayService::current();
  if (record.build != service.build()) {
    // Worded to follow the file's name, which the headless and window callers print just before
    // it.
    why = "was recorded by " + record.build + "; this is " + service.build() +
          ". Another build may play the run differently, so its replay is refused.";
    return false;
  }
  // The level must be in the catalogue and its template must be loaded too; either one missing
  // refuses the replay.
  const LevelEntry* level = loadedCatalogue()->findLevel(record.level);
  if (!level || !engine.templates().has(level->templateName)) {
    why = "is a run of level " + std::to_string(record.level) + ", which this content lacks";
    return false;
  }
  // These go to the in-memory store set up above, so the player's own settings stay as they are.
  PlayerPersistentData::Sound(record.sound);
  PlayerPersistentData::Slow(record.slow);
  service.keepInDataFolder(false);
  service.replayer().arm(record);
  registerGameplayScene(engine);
  registerMenuScene(engine);
  return true;
}

// `outcome` is left at its default, which is Refused.
ReplayCheck refused(std::string why) {
  ReplayCheck c;
  c.reason = std::move(why);
  return c;
}

int replayHeadless(const AppOptions& options, const ReplayRecord& record, const ReplayOptions& o) {
  ReplayCheck check = checkReplay(options, record);
  if (!check.reproduced()) {
    std::cerr << "tumble replay: " << o.file << " " << check.reason << "\n";
    return kExitRefused;
  }
  // The JSON line names the setup of the recorded run, so the choice is rebuilt from the record.
  RunChoice choice{record.doll, record.vehicle, record.kit, record.power};
  if (o.json) {
    std::cout << jsonLine(record.level, choice, record.seed, check.report) << "\n";
  } else {
    printTableHeader();
    printTableRow(check.report);
  }
  return 0;
}

// The setup callback can only answer yes or no, so a refusal is noted in a local variable and
// takes precedence over the window's own code. The same record thus exits with 2 here and
// headless.
int replayInWindow(const AppOptions& options, const ReplayRecord& record, const ReplayOptions& o) {
  int refused = 0;
  int code = runSceneWindow(options, kGameplayScene, [&](Engine& engine) {
    std::string why;
    if (setUpReplay(engine, options, record, why)) return true;
    std::cerr << "tumble replay: " << o.file << " " << why << "\n";
    refused = kExitRefused;
    return false;
  });
  return refused ? refused : code;
}

}  // namespace

ReplayCheck checkReplay(const AppOptions& options, const ReplayRecord& record) {
  // Tested before the local engine is made, since the check needs to be the only game in the
  // process.
  if (Engine::currentOrNull()) return refused("cannot be checked while a game is running in this process");
  // Outlives the engine, whose teardown could still raise the event.
  std::optional<ReplayResult> result;
  // No sound is heard headless: no device at all.
  Engine engine;
  engine.installService(std::make_unique<AudioService>(AudioService::Silent{}));
  std::string why;
  if (!setUpReplay(engine, options, record, why)) return refused(why);
  ReplayService& service = ReplayService::current();
  service.setPlayerWatching(false);
  // Subscribed before the scene loads, so that no end can be missed; the loop below watches
  // `result`.
  service.OnReplayFinished.add([&result](const ReplayResult& r) { result = r; });
  engine.scenes().load(kGameplayScene);
  // A negative end frame counts as 0. A run recorded to frame 1200 gets at most 1200 + 600 = 1800
  // frames.
  int limit = std::max(record.endFrame, 0) + kSlackFrames;
  // Single frames let the loop stop right after the one that raised the event, before the game
  // moves on.
  for (int frame = 0; frame < limit && !result; ++frame) engine.runFrames(1);
  ReplayCheck check;
  if (!result) {
    check.reason = "did not end where it was recorded to; refused";
    return check;
  }
  check.result = *result;
  if (!result->reproduced) {
    check.outcome = ReplayCheck::Outcome::WentAnotherWay;
    // A frame of 0 or more tells where the replay parted from the record. A negative one means no
    // such frame is known, so the two totals are given instead.
    check.reason = result->wentAnotherWayAt >= 0
                       ? "does not play as it was recorded (it went another way by frame " +
                             std::to_string(result->wentAnotherWayAt) + " of its scene); refused"
                       : "does not play as it was recorded (total " + std::to_string(result->tally.total) +
                             ", recorded " + std::to_string(record.tally.total) + "); refused";
    return check;
  }
  check.outcome = ReplayCheck::Outcome::Reproduced;
  check.report = reportOfEndedRun(1, result->gameSeconds);
  // Coins and the best mark are copied from the record, because the replay ran on a store apart
  // from the player's progress.
  check.report.coins = record.tally.coins;
  check.report.newBest = record.tally.newBest;
  return check;
}

void addReplayCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  // Parsing writes into this struct and the callback reads it after this function has returned;
  // the callback's copy of the pointer keeps it alive.
  auto o = std::make_shared<ReplayOptions>();
  CLI::App* cmd = app.add_subcommand("replay", "Play a recorded run again (headless: print its tally)");
  cmd->add_option("file", o->file, "The replay file (tumble play --record, or replays/ in the data folder)")->required();
  cmd->add_flag("--headless", o->headless, "Play without a window and print the run's tally");
  cmd->add_flag("--json", o->json, "The tally as one JSON object");
  cmd->add_option("--video", o->video.out,
                  "Encode the replay as a clip with its sound, as the window shows it: OUT.mp4 (H.264, AAC) or "
                  "OUT.webm (VP9, Opus), at --size (default 1280x720)");
  cmd->add_option("--fps", o->video.fps, "Frames a second of the clip, 30 or 60 (default 60)")
      ->check(CLI::IsMember({30, 60}));
  cmd->add_flag("--from-launch", o->video.fromLaunch, "Start the clip at the launch");
  cmd->add_option("--lang", o->video.lang, "The clip's interface language, zh or en (default: the channel's)")
      ->check(CLI::IsMember({"zh", "en"}));
  cmd->callback([&options, &exitCode, o] {
    std::string error;
    std::optional<ReplayRecord> record = loadReplayFile(o->file, error);
    if (!record) {
      std::cerr << "tumble replay: " << error << "\n";
      exitCode = kExitRefused;
      return;
    }
    if (!o->video.out.empty()) {
      // A clip takes precedence: with --video, the --headless and --json flags are not looked at
      // here. Capturing `record` by reference is fine, as the call ends before the record does.
      exitCode = replayToVideo(options, *record, o->file, o->video, [&](Engine& engine, std::string& why) {
        return setUpReplay(engine, options, *record, why);
      });
      return;
    }
    // Only a real window needs a display, so --headless and --screenshot both pass. The exit code
    // is 1, not the one for refusals, because nothing is wrong with the replay.
    if (!o->headless && options.screenshot.empty() && !displayAvailable()) {
      std::cerr << "There is no display: add --headless to replay without one, or --screenshot FILE to draw.\n";
      exitCode = 1;
      return;
    }
    // --json has an effect only on the headless side.
    exitCode = o->headless ? replayHeadless(options, *record, *o) : replayInWindow(options, *record, *o);
  });
}
