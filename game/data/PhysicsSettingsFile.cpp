#include "game/data/PhysicsSettingsFile.h"

#include <cmath>

#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"

namespace tumble {

std::optional<PhysicsSettings> readPhysicsSettings(const std::filesystem::path& contentDir, ContentProblems& problems) {
  ContentReader r(kPhysicsFile, problems);
  auto doc = r.readFile(contentDir / kPhysicsFile);
  if (!doc || !r.expectObject(*doc, "/")) return std::nullopt;
  r.rejectUnknownMembers(*doc, "", {"comment", "gravity"});
  const nlohmann::json* g = r.member(*doc, "", "gravity");
  if (!g) return std::nullopt;
  if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number()) {
    r.problem("/gravity", "expected [x, y] in units per second squared, found " + ContentReader::describe(*g));
    return std::nullopt;
  }
  float x = (*g)[0].get<float>(), y = (*g)[1].get<float>();
  constexpr float kMax = contentlimits::kGravity;
  // A world falling faster than this is a typing slip; one that is not finite stops every body.
  if (!(std::fabs(x) <= kMax && std::fabs(y) <= kMax)) {
    r.problem("/gravity", "each way must lie from -1000 to 1000 units per second squared, found " + g->dump());
    return std::nullopt;
  }
  // Every body of every level falls by these settings: a file with any fault in it is not played
  // on half read.
  if (r.problemCount() > 0) return std::nullopt;
  PhysicsSettings settings;
  settings.gravity = {x, y, 0};
  return settings;
}

}  // namespace tumble
