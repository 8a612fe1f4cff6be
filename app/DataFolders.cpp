/*
 * Finds the content and sounds folders by testing candidates in order, with catalogue.json as the
 * mark of a content folder. An explicit content folder is taken as given, without that test.
 */
#include "app/DataFolders.h"

namespace {

namespace fs = std::filesystem;

/// A folder of the game's files holds its catalogue.
bool holdsGameFiles(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "catalogue.json", ec);
}

}  // namespace

fs::path gameFilesDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // /usr/bin/tumble gives /usr. If the link can't be read, the parent of the working directory
  // stands in.
  fs::path prefix = ec ? fs::path("..") : exe.parent_path().parent_path();
  fs::path installed = prefix / "share" / "tumble";
  if (holdsGameFiles(installed)) return installed;
  if (fs::path build = prefix / "content"; holdsGameFiles(build)) return build;
  return installed;
}

fs::path resolveContentDir(const AppOptions& options) {
  return options.contentDir.empty() ? gameFilesDir() : fs::path(options.contentDir);
}

fs::path resolveSoundsDir(const AppOptions& options) {
  std::error_code ec;
  if (!options.contentDir.empty())
    if (fs::path own = fs::path(options.contentDir) / "sounds"; fs::is_directory(own, ec)) return own;
  return gameFilesDir() / "sounds";
}
