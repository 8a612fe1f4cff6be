/*
 * Prepares an engine for play from the command-line options in a fixed order: host, system
 * overrides, saved progress, content, then the doll's face and the replay service's build
 * identity. Saved progress in a data folder is opened only once its lock is held; if the lock
 * can't be had, setup stops before any content is loaded. Problems go to standard error, and only
 * the lock and the content can make setUpGame return false.
 */
#include "app/GameSetup.h"

#include <iostream>

#include "app/CheckContentCommand.h"
#include "app/ClipChild.h"
#include "app/PrefsCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/RewardSettings.h"
#include "game/data/UserLevelFolder.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/replay/BuildIdentity.h"
#include "game/replay/ClipSaver.h"
#include "game/replay/ReplayService.h"
#include "game/scenes/GameContent.h"

namespace {

/// `--face`: a picture that can't be used is told and changes nothing; the game goes on.
void wearFace(const std::string& file) {
  // `worn` and `saved` are separate results: a face can be worn in this session and still not be
  // kept.
  tumble::FaceOutcome outcome = tumble::PhotoFace::current().wear(file);
  if (!outcome.worn())
    std::cerr << "tumble: --face " << file << ": " << tumble::describe(outcome.problem)
              << ", so the doll keeps the face it had.\n";
  else if (!outcome.saved)
    std::cerr << "tumble: --face " << file << ": the doll wears it, but it can't be kept (" << outcome.detail << ").\n";
}

// Locks the folder and then opens the store; false means the lock wasn't got and the store was
// left unopened. A store that can't be written still gives true, since the game can be played
// without saving.
bool openSaves(const std::filesystem::path& dataDir) {
  using namespace tumble;
  // Held until the process ends: two games on one folder would each write back their own coins.
  static DataFolderLock lock;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string why;
  switch (lock.acquire(dataDir, why)) {
    case DataFolderLock::Result::Held: break;
    case DataFolderLock::Result::Busy:
      std::cerr << "tumble: another game is running on this saved progress: " << why
                << ". Close it first, or give this one another --data-dir.\n";
      return false;
    case DataFolderLock::Result::Unusable:
      // Without the lock a second game could run on the same progress and write over its coins.
      std::cerr << "tumble: cannot lock the saved progress in " << dataDir.string() << ": " << why
                << ". Remove what is there, or give another --data-dir.\n";
      return false;
  }
  // Comes after the lock, so that a store another game is using isn't opened, or repaired, under
  // it.
  Prefs::shared().open(dataDir);
  if (const std::optional<Prefs::Repair>& repair = Prefs::shared().repair()) {
    if (repair->damaged)
      std::cerr << "tumble: the saved progress in " << dataDir.string() << " was damaged; " << repair->recovered
                << (repair->recovered == 1 ? " entry" : " entries")
                << " could still be read and were saved in a fresh store; the damaged file is kept as "
                << repair->movedTo.string() << ".\n";
    else
      std::cerr << "tumble: " << (dataDir / Prefs::kFileName).string()
                << " is not this game's saved progress; it is kept as " << repair->movedTo.string()
                << " and the game starts with fresh progress.\n";
  }
  // The terminal is quiet, but this the player must hear of.
  if (Prefs::shared().isReadOnly() || !Prefs::shared().isOpen())
    std::cerr << "tumble: the saved progress in " << dataDir.string()
              << " cannot be written, so this session's progress will not be saved (" << log::filePath()
              << " says why).\n";
  return true;
}

}  // namespace

bool setUpGame(tumble::Engine& engine, const AppOptions& o, const std::string& levelFile, Saves saves) {
  using namespace tumble;
  HostActivity::install(
      std::make_unique<DesktopHost>(DesktopHostOptions{o.channel, o.age, o.rewards, o.noTestMode, o.videoSeconds}));
  SystemInfo::shared().applyOverrides(o.systemLang, o.date);
  std::filesystem::path dataDir = resolveDataDir(o);
  // With Saves::InMemory neither the lock nor the store is touched; the data folder still serves
  // below as the place of the player's own levels.
  if (saves == Saves::DataFolder && !openSaves(dataDir)) return false;
  if (saves == Saves::DataFolder) ClipSaver::current().setMaker(childProcessClipMaker(o));
  ContentProblems problems;
  OwnLevels own{dataDir / kUserLevelFolder, levelFile};
  bool loaded = loadGameContent(engine, resolveContentDir(o), problems, resolveSoundsDir(o), own);
  // Printed before the result is looked at, so problems are told whether or not loading succeeded.
  for (auto& p : problems) std::cerr << p.text() << "\n";
  if (!o.adsConfig.empty()) overrideAdsConfigURL(o.adsConfig);
  if (loaded && !o.face.empty()) wearFace(o.face);
  ReplayService::current().setBuild(replayBuildIdentity(TUMBLE_VERSION, resolveContentDir(o)));
  return loaded;
}
