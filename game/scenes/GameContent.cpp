#include "game/scenes/GameContent.h"

#include "engine/audio/AudioClipFolder.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/ContentFolder.h"
#include "game/data/PhysicsSettingsFile.h"
#include "game/data/RewardSettings.h"
#include "game/data/RunEndRulesFile.h"
#include "game/fx/EffectTemplates.h"
#include "game/kits/KitTemplates.h"
#include "game/levels/HazardTuning.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropTemplates.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/scenes/UserLevelLoading.h"
#include "game/vehicles/VehicleTemplates.h"

namespace tumble {

namespace {
// Shared by the store in loadGameContent and the lookup in loadedCatalogue, which must agree on
// it.
constexpr const char* kCatalogueResource = "catalogue";
}

bool loadGameContent(Engine& engine, const std::filesystem::path& contentDir, ContentProblems& problems,
                     const std::filesystem::path& soundsDir, const OwnLevels& own) {
  if (!soundsDir.empty()) loadAudioClipFolder(engine.resources(), soundsDir);
  engine.resources().setContentRoot(contentDir);
  engine.service<Renderer>().sprites().setFolder(contentDir / "sprites");
  if (contentFileGiven(contentDir / kPhysicsFile)) {
    // The world every level is tuned for: played on the built-in gravity instead, every run would
    // come out wrong without a word.
    auto physics = readPhysicsSettings(contentDir, problems);
    if (!physics) return false;
    engine.service<PhysicsWorld>().applySettings(*physics);
  }
  if (contentFileGiven(contentDir / kRunEndRulesFile)) {
    // Every run ends by these: a broken file is not played on half read.
    auto rules = readRunEndRules(contentDir, problems);
    if (!rules) return false;
    useRunEndRules(rules);
  }
  if (contentFileGiven(contentDir / kRewardSettingsFile))
    if (auto rewards = readRewardSettings(contentDir, problems)) useRewardSettings(rewards);
  // A broken file is said and the hazards keep their built-in figures.
  if (contentFileGiven(contentDir / kHazardTuningFile))
    if (auto tuning = readHazardTuning(contentDir, problems)) useHazardTuning(tuning);
  auto catalogue = loadCatalogue(contentDir / kCatalogueFile, problems);
  if (!catalogue) return false;
  registerLevelTemplates(engine, *catalogue, contentDir, problems);
  registerShowcase(engine, contentDir, problems);
  // Every level is in the catalogue before anything points into its list.
  if (!own.folder.empty()) loadUserLevels(engine, *catalogue, own.folder);
  if (!own.file.empty() && !loadLevelFile(engine, *catalogue, own.file, problems)) return false;
  engine.resources().add<const Catalogue>(kCatalogueResource, catalogue);
  registerPropTemplates(engine, contentDir);
  registerDollTemplates(engine, contentDir);
  registerVehicleTemplates(engine, contentDir);
  registerEffectTemplates(engine, contentDir);
  registerKitTemplates(engine, contentDir);
  // Said here as the content check says it; the shops leave the entry out, a run refuses it.
  checkCatalogueTemplates(
      *catalogue, [&engine](const std::string& name) { return engine.templates().has(name); }, problems);
  return true;
}

std::shared_ptr<const Catalogue> loadedCatalogue() {
  // Asking for the current engine this way lets callers use the function with no engine running;
  // they get null.
  Engine* e = Engine::currentOrNull();
  return e ? e->resources().get<const Catalogue>(kCatalogueResource, true) : nullptr;
}

}  // namespace tumble
