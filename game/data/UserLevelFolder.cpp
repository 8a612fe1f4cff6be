/*
 * Lists the level files of a folder and derives a catalogue entry from a file's name, without
 * opening any file. Folder errors cost a log line and leave a shorter list. Ids are checked
 * against the catalogue alone, so entries made in a row must be added one by one to be kept apart.
 */
#include "game/data/UserLevelFolder.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"

namespace tumble {

namespace {

// FNV-1a: a fixed, portable hash, so an id is the same on every machine and every build.
uint32_t nameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

bool idTaken(const Catalogue& catalogue, int id) { return catalogue.findLevel(id) != nullptr; }

}  // namespace

std::vector<std::filesystem::path> listUserLevelFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return files;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) {
    logLine("your levels: cannot read the folder " + folder.string() + ": " + ec.message());
    return files;
  }
  // A failed increment sets `ec` and makes the iterator the end one, so the files found so far are
  // kept.
  for (; it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() != ".json") continue;
    std::error_code statusError;
    // symlink_status looks at the link itself; status would follow it and report its target's
    // type.
    if (it->symlink_status(statusError).type() != std::filesystem::file_type::regular) {
      logLine("your levels: " + path.string() + " is left out: not a regular file");
      continue;
    }
    files.push_back(path);
  }
  if (ec) logLine("your levels: the folder " + folder.string() + " could not be read to its end: " + ec.message());
  // Directory order is unspecified, so the sort must come before the cut for the same files to
  // stay each time.
  std::sort(files.begin(), files.end());
  if (files.size() > kMaxUserLevels) {
    logLine("your levels: " + std::to_string(files.size() - kMaxUserLevels) + " of the files in " + folder.string() +
            " are left out: the level list takes the first " + std::to_string(kMaxUserLevels) + " by name");
    files.resize(kMaxUserLevels);
  }
  return files;
}

LevelEntry userLevelEntry(const std::filesystem::path& file, const Catalogue& catalogue) {
  LevelEntry entry;
  std::string name = file.stem().string();
  // "big_drop.json" is the level "big drop".
  std::string shown = name;
  std::replace(shown.begin(), shown.end(), '_', ' ');
  constexpr uint32_t kIdRange = 1000000000;
  // Ids run from 1000000 to 1000999999, which fits an int; the remainder is taken unsigned, so it
  // can't be negative. A taken id moves up by one, from the last back to the first.
  int id = kFirstUserLevelID + static_cast<int>(nameHash(name) % kIdRange);
  while (idTaken(catalogue, id)) id = id + 1 < kFirstUserLevelID + static_cast<int>(kIdRange) ? id + 1 : kFirstUserLevelID;
  entry.levelID = id;
  entry.price = 0;
  entry.levelName = shown;
  entry.levelZhName = shown;
  entry.templateName = "userlevel" + std::to_string(id);
  entry.userMade = true;
  return entry;
}

}  // namespace tumble
