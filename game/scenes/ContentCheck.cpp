#include "game/scenes/ContentCheck.h"

#include <set>
#include <string>
#include <utility>

#include "engine/render/Fonts.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Animator.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/ChannelSettings.h"
#include "game/data/ContentReader.h"
#include "game/data/LanguageCheck.h"
#include "game/data/PhysicsSettingsFile.h"
#include "game/data/RewardSettings.h"
#include "game/fx/EffectTemplates.h"
#include "game/kits/KitDefinition.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropTemplates.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/vehicles/VehicleTemplates.h"

namespace tumble {

namespace {
// The animation clips the behaviours load by name ("My/Animations/Controller/ButtonScale").
void checkAnimationClips(const std::filesystem::path& contentDir, ContentProblems& problems) {
  std::error_code ec;
  const std::filesystem::path folder = contentDir / "My" / "Animations";
  if (!std::filesystem::is_directory(folder, ec)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    ContentReader r(std::filesystem::relative(entry.path(), contentDir).generic_string(), problems);
    auto doc = r.readFile(entry.path());
    if (!doc) continue;
    std::string error;
    if (!AnimationClip::fromJson(*doc, error)) r.problem("/", error);
  }
}
// Every sprite definition and picture, read as drawing them would.
void checkSprites(const std::filesystem::path& contentDir, ContentProblems& problems) {
  SpriteLibrary sprites;
  sprites.setFolder(contentDir / "sprites");
  for (SpriteLibrary::Problem& p : sprites.check()) problems.push_back({p.file, p.path, p.what});
}

// The doll templates the doll list defines, as the game registers them.
void addDollTemplateNames(const std::filesystem::path& contentDir, std::set<std::string>& names) {
  ContentProblems reported;  // checkDollContent has listed them
  if (auto dolls = readDollsFile(contentDir / "dolls" / "dolls.json", reported))
    for (const DollDef& d : *dolls) names.insert(d.templateName);
}
}  // namespace

ContentCheckResult checkContent(const std::filesystem::path& contentDir) {
  ContentCheckResult result;
  std::error_code ec;
  if (!std::filesystem::is_directory(contentDir, ec)) {
    result.problems.push_back({contentDir.string(), "/", "the content folder is missing"});
    return result;
  }
  // Each kind of file is checked where the folder has it; the catalogue is the one file every
  // content folder must hold.
  if (std::filesystem::exists(contentDir / kPhysicsFile, ec)) readPhysicsSettings(contentDir, result.problems);
  if (std::filesystem::exists(contentDir / kRewardSettingsFile, ec)) readRewardSettings(contentDir, result.problems);
  if (std::filesystem::exists(contentDir / kChannelSettingsFile, ec)) readChannelSettings(contentDir, result.problems);
  checkAnimationClips(contentDir, result.problems);
  if (std::filesystem::is_directory(contentDir / "sprites", ec)) checkSprites(contentDir, result.problems);
  // The templates the game would register, by name, for the catalogue's references.
  std::set<std::string> templates;
  if (std::filesystem::is_directory(contentDir / "dolls", ec)) {
    checkDollContent(contentDir, result.problems);
    addDollTemplateNames(contentDir, templates);
  }
  if (std::filesystem::is_directory(contentDir / "vehicles", ec))
    for (const VehicleDef& v : readVehicleFolder(contentDir / "vehicles", result.problems))
      templates.insert(v.templateName);
  // Kits, props and effects are templates named by their files, as the game registers them.
  using FileCheck = bool (*)(const std::filesystem::path&, ContentProblems&);
  const std::pair<const char*, FileCheck> perFile[] = {
      {"kits", [](const std::filesystem::path& f, ContentProblems& p) { return readKitFile(f, p).has_value(); }},
      {"props", [](const std::filesystem::path& f, ContentProblems& p) { return readPropFile(f, p).has_value(); }},
      {"effects", [](const std::filesystem::path& f, ContentProblems& p) { return readEffectFile(f, p).has_value(); }}};
  for (const auto& [folder, check] : perFile)
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / folder, ec))
      if (entry.path().extension() == ".json" && check(entry.path(), result.problems))
        templates.insert(entry.path().stem().string());
  auto catalogue = loadCatalogue(contentDir / kCatalogueFile, result.problems);
  if (std::filesystem::is_directory(contentDir / "lang", ec)) {
    Fonts fonts;
    checkLanguageContent(contentDir, catalogue.get(), fonts.available() ? &fonts : nullptr, result.problems);
  }
  if (catalogue) {
    for (const LevelEntry& level : catalogue->levels) readLevelFile(level, contentDir, result.problems);
    checkCatalogueTemplates(
        *catalogue, [&templates](const std::string& name) { return templates.count(name) != 0; }, result.problems);
    // A kind the catalogue lists but whose folder is gone would otherwise pass unchecked.
    const std::pair<const char*, size_t> listed[] = {
        {"dolls", catalogue->dolls.size()}, {"vehicles", catalogue->vehicles.size()}, {"kits", catalogue->kits.size()},
        {"props", catalogue->props.size()}};
    for (const auto& [folder, count] : listed)
      if (count > 0 && !std::filesystem::is_directory(contentDir / folder, ec))
        result.problems.push_back({folder, "/",
                                   "the folder is missing, and the catalogue lists " + std::to_string(count) + " " + folder});
    result.counts = {{"levels", catalogue->levels.size()},
                     {"dolls", catalogue->dolls.size()},
                     {"vehicles", catalogue->vehicles.size()},
                     {"kits", catalogue->kits.size()},
                     {"props", catalogue->props.size()},
                     {"achievements", catalogue->achievements.size()}};
  }
  return result;
}

}  // namespace tumble
