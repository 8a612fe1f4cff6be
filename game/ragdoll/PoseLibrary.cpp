#include "game/ragdoll/PoseLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ragdoll/DollDefinition.h"

namespace tumble {

std::optional<std::pair<std::string, std::vector<Pose>>> PoseLibrary::parseSet(const nlohmann::json& j,
                                                                               std::string& error) {
  if (!j.is_object()) {
    error = "/: a pose set must be a JSON object";
    return std::nullopt;
  }
  if (!j.contains("set") || !j["set"].is_string() || j["set"].get<std::string>().empty()) {
    error = "/set: must be the pose set's name";
    return std::nullopt;
  }
  if (!j.contains("poses") || !j["poses"].is_array() || j["poses"].empty()) {
    error = "/poses: must be a non-empty array";
    return std::nullopt;
  }
  std::vector<Pose> poses;
  for (size_t i = 0; i < j["poses"].size(); ++i) {
    const auto& p = j["poses"][i];
    std::string where = "/poses/" + std::to_string(i);
    if (!p.is_object()) {
      error = where + ": must be an object";
      return std::nullopt;
    }
    Pose pose;
    if (p.contains("angles")) {
      if (!p["angles"].is_object()) {
        error = where + "/angles: must be an object of part name to degrees";
        return std::nullopt;
      }
      for (auto it = p["angles"].begin(); it != p["angles"].end(); ++it) {
        if (!it.value().is_number()) {
          error = where + "/angles/" + it.key() + ": must be a number of degrees";
          return std::nullopt;
        }
        pose.angles[it.key()] = it.value().get<float>();
      }
    }
    if (p.contains("hipOffset")) {
      const auto& o = p["hipOffset"];
      if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number()) {
        error = where + "/hipOffset: must be [x, y]";
        return std::nullopt;
      }
      pose.hipOffset = {o[0].get<float>(), o[1].get<float>()};
    }
    if (p.contains("name")) {
      if (!p["name"].is_string() || p["name"].get<std::string>().empty()) {
        error = where + "/name: must be the language-pack key of the pose's name";
        return std::nullopt;
      }
      pose.name = p["name"].get<std::string>();
    }
    poses.push_back(std::move(pose));
  }
  return std::make_pair(j["set"].get<std::string>(), std::move(poses));
}

std::shared_ptr<const PoseLibrary> PoseLibrary::loadFolder(const std::filesystem::path& folder) {
  auto lib = std::make_shared<PoseLibrary>();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    logLine("no pose folder at " + folder.string());
    return lib;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string error;
    std::optional<nlohmann::json> j = readJsonFile(file, error);
    auto set = j ? parseSet(*j, error) : std::nullopt;
    if (!set) {
      logLine(contentProblem(file, error).text());
      continue;
    }
    lib->addSet(std::move(set->first), std::move(set->second));
  }
  return lib;
}

const Pose* PoseLibrary::find(const std::string& set, int index) const {
  auto it = sets_.find(set);
  if (it == sets_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<size_t>(index)];
}

int PoseLibrary::count(const std::string& set) const {
  auto it = sets_.find(set);
  return it == sets_.end() ? -1 : static_cast<int>(it->second.size());
}

std::vector<std::string> PoseLibrary::setNames() const {
  std::vector<std::string> out;
  for (const auto& [name, poses] : sets_) out.push_back(name);
  return out;
}

}  // namespace tumble
