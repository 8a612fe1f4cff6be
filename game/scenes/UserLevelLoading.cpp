/*
 * Turns level files on disk into catalogue entries with registered templates. Both loaders follow
 * the same path: read the file, derive an entry from its path and the catalogue, register the
 * template, then append the entry. A file that fails to read leaves the catalogue untouched.
 */
#include "game/scenes/UserLevelLoading.h"

#include "engine/core/Log.h"
#include "game/data/Catalogue.h"
#include "game/data/UserLevelFolder.h"
#include "game/levels/LevelTemplates.h"
#include "game/scenes/GameContent.h"

namespace tumble {

void loadUserLevels(Engine& engine, Catalogue& catalogue, const std::filesystem::path& folder) {
  for (const std::filesystem::path& file : listUserLevelFiles(folder)) {
    ContentProblems problems;
    std::optional<LevelDefinition> definition = readLevelFileAt(file, file.string(), problems);
    if (!definition) {
      // The list is fresh for each file, so three problems print the first one and "(and 2 more)".
      std::string more = problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "";
      logLine("your level " + file.string() + " is left out of the level list: " + problems.front().path + ": " +
              problems.front().problem + more + "; tumble check-content --level-file " + file.string() + " lists every problem");
      continue;
    }
    LevelEntry entry = userLevelEntry(file, catalogue);
    // Registration comes first because the push_back below moves the entry away.
    registerLevelTemplate(engine, entry, std::move(*definition));
    catalogue.levels.push_back(std::move(entry));
  }
}

bool loadLevelFile(Engine& engine, Catalogue& catalogue, const std::filesystem::path& file, ContentProblems& problems) {
  std::optional<LevelDefinition> definition = readLevelFileAt(file, file.string(), problems);
  if (!definition) return false;
  LevelEntry entry = userLevelEntry(file, catalogue);
  entry.price = -1;
  // Set before registering, since loadedLevelFile() finds the level by this name.
  entry.templateName = kLevelFileTemplate;
  registerLevelTemplate(engine, entry, std::move(*definition));
  catalogue.levels.push_back(std::move(entry));
  return true;
}

// The pointer leads into the catalogue's own vector, so it lasts only while that catalogue lives
// and its levels are not added to.
const LevelEntry* loadedLevelFile() {
  std::shared_ptr<const Catalogue> catalogue = loadedCatalogue();
  if (!catalogue) return nullptr;
  for (const LevelEntry& level : catalogue->levels)
    if (level.templateName == kLevelFileTemplate) return &level;
  return nullptr;
}

}  // namespace tumble
