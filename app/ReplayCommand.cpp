#include "app/ReplayCommand.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/GameSetup.h"
#include "app/RunReport.h"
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

struct ReplayOptions {
  std::string file;
  bool headless = false;
  bool json = false;
};

// Sets the game up to play `record` in the next gameplay scene; false (with the reason on stderr)
// when this build or its content cannot.
bool setUpReplay(Engine& engine, const AppOptions& options, const ReplayRecord& record, const std::string& file) {
  // A replay changes no progress: it runs on a store in memory, with the recorded settings.
  if (!setUpGame(engine, options, {}, Saves::InMemory)) return false;
  ReplayService& service = ReplayService::current();
  if (record.build != service.build()) {
    std::cerr << "tumble replay: " << file << " was recorded by " << record.build << "; this is " << service.build()
              << ". Another build may play the run differently, so its replay is refused.\n";
    return false;
  }
  const LevelEntry* level = loadedCatalogue()->findLevel(record.level);
  if (!level || !engine.templates().has(level->templateName)) {
    std::cerr << "tumble replay: " << file << " is a run of level " << record.level << ", which this content lacks\n";
    return false;
  }
  PlayerPersistentData::Sound(record.sound);
  PlayerPersistentData::Slow(record.slow);
  service.keepInDataFolder(false);
  service.replayer().arm(record);
  registerGameplayScene(engine);
  registerMenuScene(engine);
  return true;
}

int replayHeadless(const AppOptions& options, const ReplayRecord& record, const ReplayOptions& o) {
  // No sound is heard headless: no device at all.
  Engine engine;
  engine.installService(std::make_unique<AudioService>(AudioService::Silent{}));
  if (!setUpReplay(engine, options, record, o.file)) return kExitRefused;
  auto result = std::make_shared<std::optional<ReplayResult>>();
  ReplayService::current().replayer().onFinished = [result](const ReplayResult& r) { *result = r; };
  engine.scenes().load(kGameplayScene);
  int limit = std::max(record.endFrame, 0) + kSlackFrames;
  for (int frame = 0; frame < limit && !*result; ++frame) engine.runFrames(1);
  if (!*result) {
    std::cerr << "tumble replay: " << o.file << ": the run did not end where it was recorded to; refused\n";
    return kExitRefused;
  }
  const ReplayResult& r = **result;
  if (!r.reproduced) {
    std::cerr << "tumble replay: " << o.file << " does not play as it was recorded (total " << r.tally.total
              << ", recorded " << record.tally.total << "); refused\n";
    return kExitRefused;
  }
  RunReport report = reportOfEndedRun(1, r.gameSeconds);
  report.coins = record.tally.coins;
  report.newBest = record.tally.newBest;
  RunChoice choice{record.doll, record.vehicle, record.kit, record.power};
  if (o.json) {
    std::cout << jsonLine(record.level, choice, std::nullopt, report) << "\n";
  } else {
    printTableHeader();
    printTableRow(report);
  }
  return 0;
}

int replayInWindow(const AppOptions& options, const ReplayRecord& record, const ReplayOptions& o) {
  int refused = 0;
  int code = runSceneWindow(options, kGameplayScene, [&](Engine& engine) {
    if (setUpReplay(engine, options, record, o.file)) return true;
    refused = kExitRefused;
    return false;
  });
  return refused ? refused : code;
}

}  // namespace

void addReplayCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  auto o = std::make_shared<ReplayOptions>();
  CLI::App* cmd = app.add_subcommand("replay", "Play a recorded run again (headless: print its tally)");
  cmd->add_option("file", o->file, "The replay file (tumble play --record, or replays/ in the data folder)")->required();
  cmd->add_flag("--headless", o->headless, "Play without a window and print the run's tally");
  cmd->add_flag("--json", o->json, "The tally as one JSON object");
  cmd->callback([&options, &exitCode, o] {
    std::string error;
    std::optional<ReplayRecord> record = loadReplayFile(o->file, error);
    if (!record) {
      std::cerr << "tumble replay: " << error << "\n";
      exitCode = kExitRefused;
      return;
    }
    if (!o->headless && options.screenshot.empty() && !displayAvailable()) {
      std::cerr << "There is no display: add --headless to replay without one, or --screenshot FILE to draw.\n";
      exitCode = 1;
      return;
    }
    exitCode = o->headless ? replayHeadless(options, *record, *o) : replayInWindow(options, *record, *o);
  });
}
