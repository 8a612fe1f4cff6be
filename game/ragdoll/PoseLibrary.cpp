/*
 * Builds one lookup from set name to poses out of a folder of JSON files. loadFolder passes
 * readFile to the folder reader, readFile parses one document, readSet checks it and readPose
 * fills each pose in it. Readers report a problem and carry on, so one pass can list several
 * faults of a file; readSet then drops the whole set if anything was reported. The finished
 * library is handed out as const, and its lookups answer with null or -1 for what it does not
 * hold.
 */
#include "game/ragdoll/PoseLibrary.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/data/ContentFolder.h"
#include "game/data/ContentReader.h"
#include "game/ragdoll/DollLimits.h"

namespace tumble {

namespace {

// A bad field is reported and leaves the pose at its default there; such a half-filled pose gets
// no further, since readSet returns nothing after a problem.
void readPose(ContentReader& r, const nlohmann::json& p, const std::string& path, Pose& pose) {
  if (!r.expectObject(p, path)) return;
  r.rejectUnknownMembers(p, path, {"angles", "hipOffset", "name"});
  if (p.contains("angles")) {
    const std::string at = ContentReader::child(path, "angles");
    if (!p["angles"].is_object()) {
      r.problem(at, "must be an object of part name to degrees");
    } else {
      for (auto it = p["angles"].begin(); it != p["angles"].end(); ++it) {
        const nlohmann::json& v = it.value();
        // Compared as a double before narrowing, so a huge number is refused instead of
        // overflowing the float. The message states the range by hand and must follow kDollTurn.
        if (v.is_number() && std::abs(v.get<double>()) <= kDollTurn)
          pose.angles[it.key()] = v.get<float>();
        else
          r.problem(ContentReader::child(at, it.key()), "must be a number of degrees from -360 to 360");
      }
    }
  }
  if (p.contains("hipOffset")) {
    const auto& o = p["hipOffset"];
    // The size test has to come before o[0] and o[1], as indexing a const array past its end is
    // undefined.
    if (o.is_array() && o.size() == 2 && o[0].is_number() && o[1].is_number() && std::abs(o[0].get<double>()) <= kDollReach &&
        std::abs(o[1].get<double>()) <= kDollReach)
      pose.hipOffset = {o[0].get<float>(), o[1].get<float>()};
    else
      r.problem(ContentReader::child(path, "hipOffset"), "must be [x, y], each from -100 to 100");
  }
  if (p.contains("name")) {
    if (p["name"].is_string() && !p["name"].get<std::string>().empty())
      pose.name = p["name"].get<std::string>();
    else
      r.problem(ContentReader::child(path, "name"), "must be the language-pack key of the pose's name");
  }
}

}  // namespace

std::optional<PoseLibrary::Set> PoseLibrary::readSet(ContentReader& r, const nlohmann::json& j) {
  if (!r.expectObject(j, "/")) return std::nullopt;
  // Only problems added from here on count against this set; the reader's list may already hold
  // others.
  size_t before = r.problemCount();
  r.rejectUnknownMembers(j, "", {"comment", "set", "poses"});
  auto set = r.text(j, "", "set");
  std::vector<Pose> poses;
  if (const nlohmann::json* list = r.array(j, "", "poses")) {
    if (list->empty()) r.problem("/poses", "a set needs at least one pose");
    for (size_t i = 0; i < list->size(); ++i) {
      Pose pose;
      readPose(r, (*list)[i], ContentReader::child("/poses", i), pose);
      poses.push_back(std::move(pose));
    }
  }
  if (r.problemCount() != before) return std::nullopt;
  // Reading *set relies on text() reporting a problem whenever it gives no value.
  return std::make_pair(*set, std::move(poses));
}

std::optional<PoseLibrary::Set> PoseLibrary::readFile(const std::filesystem::path& file, ContentProblems& problems) {
  ContentReader r(contentFileName(file), problems);
  auto doc = r.readFile(file);
  return doc ? readSet(r, *doc) : std::nullopt;
}

std::shared_ptr<const PoseLibrary> PoseLibrary::loadFolder(const std::filesystem::path& folder) {
  auto lib = std::make_shared<PoseLibrary>();
  std::error_code ec;
  // A missing folder gives an empty library, not null.
  if (!std::filesystem::is_directory(folder, ec)) {
    logLine("no pose folder at " + folder.string());
    return lib;
  }
  // addSet assigns, so of two files naming the same set the one handled later replaces all poses
  // of the other.
  readContentFolder(folder, "poses", readFile,
                    [&lib](const std::string&, Set set) { lib->addSet(std::move(set.first), std::move(set.second)); });
  return lib;
}

// With three poses, indices 0 to 2 answer and -1 or 3 give null. The pointer aims into the
// library, so it must not outlive it or a replacement of the set.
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
