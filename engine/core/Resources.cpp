/*
 * Looks a text up in memory first, then on disk under the root, and keeps what it read, so later
 * changes to the file go unseen.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace tumble {

std::optional<std::filesystem::path> Resources::locate(const std::string& name) const {
  // Two dots in a row rule a name out, so even "a..b" is not looked up on disk.
  if (root_.empty() || name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  for (const char* ext : {"", ".txt", ".json"}) {
    std::filesystem::path p = root_ / (name + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

// Finds the file without reading it, so text() can still give none afterwards.
bool Resources::hasText(const std::string& name) { return texts_.count(name) || locate(name).has_value(); }

std::optional<std::string> Resources::text(const std::string& name) {
  if (auto it = texts_.find(name); it != texts_.end()) return it->second;
  auto path = locate(name);
  if (!path) {
    reportMissing(name, "text");
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> bytes = readTextFile(*path, kMaxContentFileBytes, error);
  // A failed read is not kept, so the next call tries the file again.
  if (!bytes) {
    logLine("cannot read resource '" + name + "' from " + path->string() + ": " + error);
    return std::nullopt;
  }
  return texts_[name] = std::move(*bytes);
}

void Resources::reportMissing(const std::string& name, const char* type) const {
  logLine("resource not found: '" + name + "' (" + type + ")");
}

}  // namespace tumble
