#include "app/PlayCommand.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/EditCommand.h"
#include "app/GameSetup.h"
#include "app/OptionChecks.h"
#include "app/RunReport.h"
#include "app/WindowCommand.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelRequest.h"
#include "game/host/Health.h"
#include "game/replay/ReplayService.h"
#include "game/run/GameController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HealthScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/UserLevelLoading.h"
#include "game/ui/EndgameUIController.h"

namespace {

using namespace tumble;

struct PlayOptions {
  bool headless = false;
  bool json = false;
  int level = 0, doll = 0, vehicle = -1, kit = -1, runs = 1;
  float power = 1.0f;
  std::string levelFile;
  std::string record;  // where to write the last run's replay
};

// Runs of one headless session; each is streamed out as it ends, so this bounds only the time.
constexpr int kMaxRuns = 1000000;

// The exit code of a session whose progress was not all saved (a full disk, a read-only store).
constexpr int kExitUnsaved = 3;

// Safety net far beyond the 90 s limit of a run, for a run that never reaches its end.
constexpr int kMaxFramesPerRun = 60 * 200;
// The tally counts seven figures of about a fifth of a second each; this is far beyond that.
constexpr int kMaxTallyFrames = 60 * 30;

bool runUntil(Engine& engine, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine.runFrames(1);
  }
  return done();
}

// Whether the item `id` of `pool` can be played; else says why (no such id, or the content of
// that item failed to load, so the run would go on without it).
bool playable(Engine& engine, const Catalogue::Pool& pool, const char* what, int id, bool noneAllowed) {
  if (noneAllowed && id == -1) return true;
  const InstantiateObject* entry = nullptr;
  std::string ids;
  for (const auto& e : pool) {
    if (e->id == id) entry = e.get();
    ids += (ids.empty() ? "" : ", ") + std::to_string(e->id);
  }
  if (!entry) {
    std::cerr << "tumble play: no " << what << " of id " << id << " (the content's " << what << "s: " << ids
              << (noneAllowed ? "; -1 for none" : "") << ")\n";
    return false;
  }
  if (!engine.templates().has(entry->templateName)) {
    std::cerr << "tumble play: " << what << " " << id << " failed to load from the content (tumble check-content "
              << "says why)\n";
    return false;
  }
  return true;
}

bool playable(Engine& engine, const RunChoice& choice) {
  std::shared_ptr<const Catalogue> c = loadedCatalogue();
  return playable(engine, c->dolls, "doll", choice.doll, false) &&
         playable(engine, c->vehicles, "vehicle", choice.vehicle, true) &&
         playable(engine, c->kits, "kit", choice.kit, true);
}

// Sets up the game to play `levelChoice` with `choice`: what the first gameplay scene's load asks
// for, or none (said why) when it cannot be played.
std::optional<LevelRequest> setUpGameplay(Engine& engine, const AppOptions& app, const LevelChoice& levelChoice,
                                          const RunChoice& choice) {
  if (!setUpGame(engine, app, levelChoice.file)) return std::nullopt;
  const LevelEntry* level =
      levelChoice.file.empty() ? loadedCatalogue()->findLevel(levelChoice.id) : loadedLevelFile();
  if (!level) {
    std::cerr << "no level of id " << levelChoice.id << "\n";
    return std::nullopt;
  }
  if (!engine.templates().has(level->templateName)) {
    std::cerr << "tumble play: level " << levelChoice.id << " failed to load from the content (tumble check-content "
              << "says why)\n";
    return std::nullopt;
  }
  if (!playable(engine, choice)) return std::nullopt;
  registerGameplayScene(engine);
  registerMenuScene(engine);
  // The first gameplay scene plays the choice asked for; later ones (after the level list) play
  // what the player picks.
  auto first = std::make_shared<bool>(true);
  engine.scenes().sceneLoaded.add([choice, first](Scene& scene) {
    if (!*first || scene.name() != kGameplayScene) return;
    *first = false;
    // The controller's first run creates what it last chose.
    if (GameController* gc = GameController::instance()) {
      gc->lastDollID = choice.doll;
      gc->lastVehicleID = choice.vehicle;
      gc->lastKitID = choice.kit;
    }
  });
  return LevelRequest{*level};
}

// Plays `runs` runs, the choice of each from `choiceOf(run)` (runs count from 1).
int playHeadless(const AppOptions& app, const LevelChoice& levelChoice, int runs,
                 const std::function<RunChoice(int)>& choiceOf, bool json, const std::string& recordFile = {}) {
  // No sound is heard headless: no device at all, so the sound system probes no cards and the
  // runs spend no time mixing.
  Engine engine;
  engine.installService(std::make_unique<AudioService>(AudioService::Silent{}));
  std::optional<LevelRequest> request = setUpGameplay(engine, app, levelChoice, choiceOf(1));
  if (!request) return 1;
  const int levelID = request->level.levelID;
  engine.scenes().load(kGameplayScene, *request);

  if (!json) printTableHeader();
  for (int run = 1; run <= runs; ++run) {
    const RunChoice p = choiceOf(run);
    if (!playable(engine, p)) return 1;
    if (!runUntil(engine, [] { return GameController::instance() && GameController::instance()->State() == GAMESTATE::PREGAME_READY; }, 600)) {
      std::cerr << "the gameplay scene did not get ready\n";
      return 1;
    }
    GameController& gc = *GameController::instance();
    gc.createDoll(p.doll);
    gc.createVehicle(p.vehicle);
    gc.createKit(p.kit);
    engine.runFrames(1);  // the replaced objects go at the end of the frame
    gc.startSimulate(p.power);
    double launchedAt = engine.time().time;
    runUntil(engine, [&] { return gc.State() == GAMESTATE::POSTGAME; }, kMaxFramesPerRun);

    if (!gc.result()) {
      std::cerr << "run " << run << " did not end\n";
      return 1;
    }
    RunReport r = reportOfRun(run, engine.time().time - launchedAt, *gc.result());
    // The next run waits for the end screen to count the result up, as a player on it would.
    if (auto* end = engine.scenes().findObjectOfType<EndgameUIController>(true)) {
      if (!runUntil(engine, [end] { return end->isTallyDone(); }, kMaxTallyFrames)) {
        std::cerr << "the end screen's tally did not finish\n";
        return 1;
      }
    }

    if (json)
      std::cout << jsonLine(levelID, p, app.seed, r) << "\n";
    else
      printTableRow(r);
    std::cout.flush();
    if (run < runs) gc.ClickResetSimulate();
  }
  if (!recordFile.empty()) {
    const std::optional<ReplayRecord>& last = ReplayService::current().recorder().lastRun();
    std::string error;
    if (!last || last->run != runs) {
      std::cerr << "tumble play: the last run came after more than five minutes of its scene, which gives it no "
                   "replay (record fewer runs)\n";
      return 1;
    }
    if (!saveReplayFile(*last, recordFile, error)) {
      std::cerr << "tumble play: " << error << "\n";
      return 1;
    }
  }
  if (app.stats)
    std::cerr << "store syncs: " << Prefs::shared().syncs() << " in " << runs << (runs == 1 ? " run" : " runs") << "\n";
  if (int unsaved = Prefs::shared().unsavedWrites(); unsaved > 0) {
    std::cerr << "tumble play: " << unsaved << (unsaved == 1 ? " save" : " saves")
              << " of the progress did not reach the disk (see the log); this session is not all kept\n";
    return kExitUnsaved;
  }
  return 0;
}

}  // namespace

int playInWindow(const AppOptions& options, const LevelChoice& level, int doll, int vehicle, int kit) {
  RunChoice choice{doll, vehicle, kit, 1.0f};
  std::optional<LevelRequest> request;
  return runSceneWindow(
      options, kGameplayScene,
      [&](Engine& engine) {
        request = setUpGameplay(engine, options, level, choice);
        return request.has_value();
      },
      [&] { return std::any(*request); });
}

int openMenuInWindow(const AppOptions& options) {
  // The game opens on the start-up advisory scene, which goes on to the menu.
  return runSceneWindow(options, Health::kScene, [&options](Engine& engine) {
    if (!setUpGame(engine, options)) return false;
    registerGameplayScene(engine);
    registerMenuScene(engine);
    registerHealthScene(engine);
    setUpEditor(engine, options);
    return true;
  });
}

int playHeadlessRuns(const AppOptions& options, const LevelChoice& level, const RunChoice& choice, int runs) {
  return playHeadless(options, level, runs, [choice](int) { return choice; }, true);
}

int playHeadlessDemo(const AppOptions& options) {
  std::cout << "There is no display: playing a headless demo of a few runs on level 0.\n"
               "To play in a window, run ./run (or build/release/app/tumble) where there is a display.\n\n";
  const std::vector<RunChoice> demo = {{0, -1, -1, 1.0f}, {0, -1, -1, 0.5f}, {0, 0, -1, 1.0f}, {0, 4, -1, 0.9f}};
  return playHeadless(options, LevelChoice{}, static_cast<int>(demo.size()), [&demo](int run) { return demo[run - 1]; },
                      false);
}

void addPlayCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  auto p = std::make_shared<PlayOptions>();
  CLI::App* cmd = app.add_subcommand("play", "Play runs of a level (headless: print each run's tally)");
  cmd->add_flag("--headless", p->headless, "Play without a window and print each run's tally");
  CLI::Option* level = cmd->add_option("--level", p->level, "Level id")->check(wholeNumber(0, INT32_MAX));
  cmd->add_option("--level-file", p->levelFile, "A level file of your own to play (only read)")->excludes(level);
  // Ids out of the content's range are refused later, naming the ids there are.
  cmd->add_option("--doll", p->doll, "Doll id")->check(wholeNumber(INT32_MIN, INT32_MAX));
  cmd->add_option("--vehicle", p->vehicle, "Vehicle id, -1 for none")->check(wholeNumber(INT32_MIN, INT32_MAX));
  cmd->add_option("--kit", p->kit, "Kit id, -1 for none")->check(wholeNumber(INT32_MIN, INT32_MAX));
  // Comparisons with NaN are all false, so a plain range check lets "nan" through.
  cmd->add_option("--power", p->power, "Launch power, 0 to 1")
      ->check(CLI::Validator(
          [](std::string& text) {
            float v = std::strtof(text.c_str(), nullptr);
            return v >= 0.0f && v <= 1.0f ? std::string() : "must be a number from 0 to 1, not " + text;
          },
          "0 to 1"));
  cmd->add_option("--runs", p->runs, "Number of runs, 1 to " + std::to_string(kMaxRuns))
      ->check(CLI::Validator(
          [](std::string& text) {
            long long v = std::strtoll(text.c_str(), nullptr, 10);
            return v >= 1 && v <= kMaxRuns ? std::string()
                                           : "must be a whole number from 1 to " + std::to_string(kMaxRuns) + ", not " + text;
          },
          "1 to " + std::to_string(kMaxRuns)));
  cmd->add_flag("--json", p->json, "One JSON object per run");
  cmd->add_option("--record", p->record, "Write the last run's replay to this file (see tumble replay)");
  cmd->callback([&options, &exitCode, p] {
    if (!p->headless) {
      if (options.screenshot.empty() && !displayAvailable()) {
        std::cerr << "There is no display: add --headless to play without one, or --screenshot FILE to draw.\n";
        exitCode = 1;
        return;
      }
      exitCode = playInWindow(options, LevelChoice{p->level, p->levelFile}, p->doll, p->vehicle, p->kit);
      return;
    }
    RunChoice choice{p->doll, p->vehicle, p->kit, p->power};
    exitCode = playHeadless(options, LevelChoice{p->level, p->levelFile}, p->runs, [choice](int) { return choice; },
                            p->json, p->record);
  });
}
