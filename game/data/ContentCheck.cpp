/*
 * Checks a content folder by loading it with the loaders the code has for it and gathering their
 * problems in one result. The catalogue comes first because its levels say which level files to
 * read.
 */
#include "game/data/ContentCheck.h"

#include "game/data/CatalogueLoader.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

ContentCheckResult checkContent(const std::filesystem::path& contentDir) {
  ContentCheckResult result;
  std::error_code ec;
  // The error_code overload does not throw, so a path that can't be examined is reported like a
  // missing folder.
  if (!std::filesystem::is_directory(contentDir, ec)) {
    result.problems.push_back({contentDir.string(), "/", "the content folder is missing"});
    return result;
  }
  if (auto catalogue = loadCatalogue(contentDir / kCatalogueFile, result.problems)) {
    for (const LevelEntry& level : catalogue->levels) readLevelFile(level, contentDir, result.problems);
    // Counts are filled in even when level files had problems, and stay untouched when the
    // catalogue failed to load.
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
