#include "app/GameSetup.h"

#include <iostream>

#include "app/CheckContentCommand.h"
#include "app/PrefsCommand.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/scenes/GameContent.h"

bool setUpGame(tumble::Engine& engine, const AppOptions& o) {
  using namespace tumble;
  HostActivity::install(
      std::make_unique<DesktopHost>(DesktopHostOptions{o.channel, o.age, o.rewards, o.noTestMode, o.videoSeconds}));
  SystemInfo::shared().applyOverrides(o.systemLang, o.date);
  Prefs::shared().open(resolveDataDir(o));
  ContentProblems problems;
  bool loaded = loadGameContent(engine, resolveContentDir(o), problems, TUMBLE_SOUNDS_DIR);
  for (auto& p : problems) std::cerr << p.text() << "\n";
  return loaded;
}
