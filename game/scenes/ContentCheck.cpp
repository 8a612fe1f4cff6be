/*
 * Reads a content folder through the game's own readers and gathers every problem in one list
 * instead of stopping at the first. On the way it collects two things: the template names the
 * files define, and the sprite and effect names they refer to. Both are compared only after the
 * files that define them are read, since a kit may name an effect that is read later. A missing
 * content folder ends the check at once; a catalogue that fails to load skips the levels, the
 * showcase, the template check and the counts.
 */
#include "game/scenes/ContentCheck.h"

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/render/Fonts.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Animator.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/ChannelSettings.h"
#include "game/data/ContentFolder.h"
#include "game/data/ContentReader.h"
#include "game/data/LanguageCheck.h"
#include "game/data/PhysicsSettingsFile.h"
#include "game/data/RewardSettings.h"
#include "game/data/RunEndRulesFile.h"
#include "game/fx/EffectTemplates.h"
#include "game/kits/KitDefinition.h"
#include "game/levels/HazardTuning.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropTemplates.h"
#include "game/ragdoll/DollDefinition.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/vehicles/VehicleTemplates.h"

namespace tumble {

namespace {
// The animation clips the behaviours load by name ("My/Animations/Controller/ButtonScale").
void checkAnimationClips(const std::filesystem::path& contentDir, ContentProblems& problems) {
  // With an error_code a failed lookup does not throw; a missing folder just means there are no
  // clips to check.
  std::error_code ec;
  const std::filesystem::path folder = contentDir / "My" / "Animations";
  if (!std::filesystem::is_directory(folder, ec)) return;
  for (const std::filesystem::path& file : contentFilesUnder(folder, ".json")) {
    // Problems carry the path relative to the content folder with forward slashes, so they read
    // the same on every platform.
    ContentReader r(file.lexically_relative(contentDir).generic_string(), problems);
    auto doc = r.readFile(file);
    // A file that gives no document is passed over and the remaining clips are still checked.
    if (!doc) continue;
    std::string error;
    if (!AnimationClip::fromJson(*doc, error)) r.problem("/", error);
  }
}
// Every sprite definition and picture, read as drawing them would.
void checkSprites(SpriteLibrary& sprites, ContentProblems& problems) {
  for (SpriteLibrary::Problem& p : sprites.check()) problems.push_back({p.file, p.path, p.what});
}

// A sprite or an effect a kit, an effect or a prop names, at its place in its file: a misspelt
// name would be drawn as nothing.
struct NamedReference {
  std::string file, path, name;
  // Chooses where the name is looked up: among the effect files when true, in the sprite library
  // when false.
  bool effect = false;
};
using References = std::vector<NamedReference>;

// Turns each list into references with the place of every name in the file. The third trail
// effect, for example, is recorded at "/trail/effects/2/effect". The two lambdas differ in the
// field they read and in the effect flag, which must match the list's kind.
void addKitReferences(const std::string& file, const KitDefinition& d, References& out) {
  auto sprites = [&](const std::vector<KitSprite>& list, const std::string& at) {
    for (size_t i = 0; i < list.size(); ++i) out.push_back({file, at + "/" + std::to_string(i) + "/sprite", list[i].sprite});
  };
  auto effects = [&](const std::vector<KitEffect>& list, const std::string& at) {
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back({file, at + "/" + std::to_string(i) + "/effect", list[i].effect, true});
  };
  sprites(d.sprites, "/sprites");
  sprites(d.fanSprites, "/fan/sprites");
  effects(d.effects, "/effects");
  effects(d.trailEffects, "/trail/effects");
  effects(d.fanEffects, "/fan/effects");
}

void checkReferences(const References& references, SpriteLibrary& sprites, const std::set<std::string>& effects,
                     ContentProblems& problems) {
  for (const NamedReference& r : references) {
    if (r.name.empty()) continue;  // the default: the renderer's soft dot
    // A name counts only within its own kind: a sprite called the same as a missing effect does
    // not satisfy the effect's reference.
    if (r.effect ? effects.count(r.name) != 0 : sprites.has(r.name)) continue;
    problems.push_back({r.file, r.path,
                        "no " + std::string(r.effect ? "effect file" : "sprite") + " is named \"" + r.name + "\""});
  }
}

// The sprites the doll's body is drawn with, at their places in the skeleton.
void addSkeletonReferences(const std::filesystem::path& contentDir, References& out) {
  ContentProblems reported;  // checkDollContent has listed them
  std::optional<SkeletonDef> skeleton = readSkeletonFile(contentDir / "dolls" / "skeleton.json", reported);
  if (!skeleton) return;
  const std::string file = "dolls/skeleton.json";
  for (size_t i = 0; i < skeleton->parts.size(); ++i) {
    const PartDef& part = skeleton->parts[i];
    const std::string at = "/parts/" + std::to_string(i);
    // Names go in even when empty, since checkReferences skips those; nothing has to be filtered
    // here.
    out.push_back({file, at + "/sprite/sprite", part.body.sprite});
    out.push_back({file, at + "/bone/sprite", part.bone.sprite});
    for (size_t k = 0; k < part.decorations.size(); ++k)
      out.push_back({file, at + "/decorations/" + std::to_string(k) + "/sprite", part.decorations[k].sprite});
  }
  out.push_back({file, "/push/marker/sprite", skeleton->pushMarkerSprite});
}

// The doll templates the doll list defines, as the game registers them.
void addDollTemplateNames(const std::filesystem::path& contentDir, std::set<std::string>& names) {
  ContentProblems reported;  // checkDollContent has listed them
  // All dolls share one file, so their names come from the entries' templateName, not from a file
  // name as for kits and props.
  if (auto dolls = readDollsFile(contentDir / "dolls" / "dolls.json", reported))
    for (const DollDef& d : *dolls) names.insert(d.templateName);
}
}  // namespace

ContentCheckResult checkContent(const std::filesystem::path& contentDir) {
  ContentCheckResult result;
  std::error_code ec;
  if (!std::filesystem::is_directory(contentDir, ec)) {
    // A missing folder gives this single problem and empty counts, not one complaint for each file
    // expected inside it.
    result.problems.push_back({contentDir.string(), "/", "the content folder is missing"});
    return result;
  }
  // Each kind of file is checked where the folder has it; the catalogue is the one file every
  // content folder must hold.
  if (contentFileGiven(contentDir / kPhysicsFile)) readPhysicsSettings(contentDir, result.problems);
  // The settings these readers return are dropped; they are called for the problems they add.
  if (contentFileGiven(contentDir / kRunEndRulesFile)) readRunEndRules(contentDir, result.problems);
  if (contentFileGiven(contentDir / kHazardTuningFile)) readHazardTuning(contentDir, result.problems);
  if (contentFileGiven(contentDir / kRewardSettingsFile)) readRewardSettings(contentDir, result.problems);
  if (contentFileGiven(contentDir / kChannelSettingsFile)) readChannelSettings(contentDir, result.problems);
  checkAnimationClips(contentDir, result.problems);
  SpriteLibrary sprites;
  // Set even when the folder is missing, because checkReferences asks this library for names
  // further down in any case.
  sprites.setFolder(contentDir / "sprites");
  if (std::filesystem::is_directory(contentDir / "sprites", ec)) checkSprites(sprites, result.problems);
  // The templates the game would register, by name, for the catalogue's references.
  std::set<std::string> templates;
  // Filled while the files are read and checked after the last folder: kits come before effects in
  // the table below, so checking a kit at once would report effects not yet seen.
  References references;
  if (std::filesystem::is_directory(contentDir / "dolls", ec)) {
    checkDollContent(contentDir, result.problems);
    addDollTemplateNames(contentDir, templates);
    addSkeletonReferences(contentDir, references);
  }
  if (std::filesystem::is_directory(contentDir / "vehicles", ec))
    for (const VehicleDef& v : readVehicleFolder(contentDir / "vehicles", result.problems))
      templates.insert(v.templateName);
  // Kits, props and effects are templates named by their files, as the game registers them.
  std::set<std::string> effects;
  using FileCheck = std::function<bool(const std::filesystem::path&, ContentProblems&)>;
  // Each check reads one file, records the names it refers to and tells whether the file could be
  // read. The lambdas hold references to locals of this function, so the table must not outlive
  // it.
  const std::pair<const char*, FileCheck> perFile[] = {
      {"kits",
       [&references](const std::filesystem::path& f, ContentProblems& p) {
         auto kit = readKitFile(f, p);
         if (kit) addKitReferences(contentFileName(f), *kit, references);
         return kit.has_value();
       }},
      {"props",
       [&references](const std::filesystem::path& f, ContentProblems& p) {
         auto prop = readPropFile(f, p);
         // The test of prop in the loop condition keeps an unreadable file from being
         // dereferenced; it then simply adds no references.
         for (size_t i = 0; prop && i < prop->pictures.size(); ++i)
           references.push_back(
               {contentFileName(f), "/pictures/" + std::to_string(i) + "/sprite", prop->pictures[i].sprite});
         return prop.has_value();
       }},
      {"effects", [&references, &effects](const std::filesystem::path& f, ContentProblems& p) {
         auto effect = readEffectFile(f, p);
         for (size_t i = 0; effect && i < effect->emitters.size(); ++i)
           references.push_back(
               {contentFileName(f), "/emitters/" + std::to_string(i) + "/sprite", effect->emitters[i].sprite});
         // An effect's name is kept twice: here for the references of other files, and in
         // templates by the loop below.
         if (effect) effects.insert(f.stem().string());
         return effect.has_value();
       }}};
  // A missing folder gives an empty iteration, as the error_code form does not throw. Only files
  // directly in the folder count, not those in subfolders. A readable "kits/spring.json" defines
  // the template "spring"; a broken one defines nothing, so a catalogue entry naming it is
  // reported as well.
  for (const auto& [folder, check] : perFile)
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / folder, ec))
      if (entry.path().extension() == ".json" && check(entry.path(), result.problems))
        templates.insert(entry.path().stem().string());
  // The set of effects is complete only from here on.
  checkReferences(references, sprites, effects, result.problems);
  // Loaded without asking whether the file is there, so a missing catalogue is left to the loader
  // to report.
  auto catalogue = loadCatalogue(contentDir / kCatalogueFile, result.problems);
  if (std::filesystem::is_directory(contentDir / "lang", ec)) {
    Fonts fonts;
    // The language check runs even without a catalogue or fonts; each is then passed as null.
    checkLanguageContent(contentDir, catalogue.get(), fonts.available() ? &fonts : nullptr, result.problems);
  }
  if (catalogue) {
    // Levels are reached through the catalogue's entries, so a level file that no entry names is
    // not read here.
    for (const LevelEntry& level : catalogue->levels) readLevelFile(level, contentDir, result.problems);
    readShowcaseFile(contentDir, result.problems);
    checkCatalogueTemplates(
        *catalogue, [&templates](const std::string& name) { return templates.count(name) != 0; }, result.problems);
    // A kind the catalogue lists but whose folder is gone would otherwise pass unchecked.
    const std::pair<const char*, size_t> listed[] = {
        {"dolls", catalogue->dolls.size()}, {"vehicles", catalogue->vehicles.size()}, {"kits", catalogue->kits.size()},
        {"props", catalogue->props.size()}};
    // The key serves as the folder's name and as the noun of the message: "the catalogue lists 5
    // kits".
    for (const auto& [folder, count] : listed)
      if (count > 0 && !std::filesystem::is_directory(contentDir / folder, ec))
        result.problems.push_back({folder, "/",
                                   "the folder is missing, and the catalogue lists " + std::to_string(count) + " " + folder});
    // These are the catalogue's entries, not the files found, and they stay empty when the
    // catalogue did not load.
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
