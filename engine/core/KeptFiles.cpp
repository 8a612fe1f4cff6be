/*
 * Holds file bytes and parsed JSON in memory for one folder at a time, in two maps keyed by
 * normalised absolute path. Each public function takes the one lock, and lookups hand out copies,
 * so callers share nothing with the maps.
 */
#include "engine/core/KeptFiles.h"

#include <map>
#include <mutex>

namespace tumble {

namespace {

struct Kept {
  std::mutex lock;
  std::string folder;  // lexically normal, ending in a separator; empty: nothing kept
  std::map<std::string, std::string> bytes;
  std::map<std::string, nlohmann::json> json;
};

Kept& keptState() {
  static Kept k;
  return k;
}

// A path that cannot be made absolute is kept under no folder.
std::string keptKey(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path at = std::filesystem::absolute(file, ec);
  // Normalising gives "a/../b.json" and "b.json" one key. It works on the text alone, so symbolic
  // links are not resolved.
  return ec ? std::string() : at.lexically_normal().string();
}

// An empty key from a failed keptKey never matches, as the folder is not empty here.
bool keptUnder(const Kept& k, const std::string& file) { return !k.folder.empty() && file.starts_with(k.folder); }

}  // namespace

void keepFilesUnder(const std::filesystem::path& folder) {
  Kept& k = keptState();
  std::lock_guard guard(k.lock);
  // Dropped before the new folder is set, so if its path cannot be made absolute, nothing is kept.
  k.bytes.clear();
  k.json.clear();
  k.folder.clear();
  if (folder.empty()) return;
  std::string at = keptKey(folder);
  // Appending "" adds the closing separator: "/data/game/" does not match "/data/game2/a.json",
  // which "/data/game" would.
  if (!at.empty()) k.folder = (std::filesystem::path(at) / "").string();
}

namespace kept {

std::optional<std::string> bytes(const std::filesystem::path& file) {
  Kept& k = keptState();
  std::lock_guard guard(k.lock);
  if (k.folder.empty()) return std::nullopt;
  auto it = k.bytes.find(keptKey(file));
  if (it == k.bytes.end()) return std::nullopt;
  return it->second;
}

void keepBytes(const std::filesystem::path& file, const std::string& bytes) {
  Kept& k = keptState();
  std::lock_guard guard(k.lock);
  if (std::string at = keptKey(file); keptUnder(k, at)) k.bytes[at] = bytes;
}

std::optional<nlohmann::json> json(const std::filesystem::path& file) {
  Kept& k = keptState();
  std::lock_guard guard(k.lock);
  if (k.folder.empty()) return std::nullopt;
  auto it = k.json.find(keptKey(file));
  if (it == k.json.end()) return std::nullopt;
  return it->second;
}

void keepJson(const std::filesystem::path& file, const nlohmann::json& value) {
  Kept& k = keptState();
  std::lock_guard guard(k.lock);
  if (std::string at = keptKey(file); keptUnder(k, at)) k.json[at] = value;
}

}  // namespace kept

}  // namespace tumble
