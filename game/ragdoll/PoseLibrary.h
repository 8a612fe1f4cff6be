#pragma once
// The doll's pre-launch poses as read from content: for every pose set a list of poses, each an
// angle per body part (degrees from standing, relative to the parent part) and an offset of the
// hip from its standing place. One library is shared by every doll.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/ContentProblem.h"

namespace tumble {

class ContentReader;

struct Pose {
  /// Part name to angle in degrees; a part not named stands straight (0).
  std::map<std::string, float> angles;
  /// Where the hip sits relative to its standing place, doll units.
  Vec2 hipOffset;
  /// The language-pack key of the pose's name, which the pose selector shows; empty for none.
  std::string name;
  float angle(const std::string& part) const {
    auto it = angles.find(part);
    return it == angles.end() ? 0.0f : it->second;
  }
};

class PoseLibrary {
 public:
  /// Reads every `*.json` in `folder`: {"set": name, "poses": [{"angles": {part: degrees},
  /// "hipOffset": [x, y], "name": pack key}, ...]}. A file with problems is skipped, each problem
  /// logged with the file and its JSON path; the others still load.
  static std::shared_ptr<const PoseLibrary> loadFolder(const std::filesystem::path& folder);
  using Set = std::pair<std::string, std::vector<Pose>>;
  /// One pose set from its JSON, every problem reported with its path; none when there was any.
  static std::optional<Set> readSet(ContentReader& r, const nlohmann::json& j);
  /// One pose file; none, with its problems added, when broken.
  static std::optional<Set> readFile(const std::filesystem::path& file, ContentProblems& problems);

  void addSet(std::string name, std::vector<Pose> poses) { sets_[std::move(name)] = std::move(poses); }
  /// The pose, or null when the set or the index does not exist.
  const Pose* find(const std::string& set, int index) const;
  /// Number of poses the set has, -1 when it has none here.
  int count(const std::string& set) const;
  std::vector<std::string> setNames() const;

 private:
  std::map<std::string, std::vector<Pose>> sets_;
};

}  // namespace tumble
