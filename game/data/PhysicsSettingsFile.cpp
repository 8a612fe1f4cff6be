/*
 * Reads the world's gravity from the physics file and gives settings only when the document and
 * its gravity pair have the expected form.
 */
#include "game/data/PhysicsSettingsFile.h"

#include "game/data/ContentReader.h"

namespace tumble {

std::optional<PhysicsSettings> readPhysicsSettings(const std::filesystem::path& contentDir, ContentProblems& problems) {
  ContentReader r(kPhysicsFile, problems);
  auto doc = r.readFile(contentDir / kPhysicsFile);
  if (!doc || !r.expectObject(*doc, "/")) return std::nullopt;
  // Unknown members are reported but do not stop the reading.
  r.rejectUnknownMembers(*doc, "", {"comment", "gravity"});
  const nlohmann::json* g = r.member(*doc, "", "gravity");
  if (!g) return std::nullopt;
  // The size is tested before the elements, since [] on a const JSON array does no bounds check.
  if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number()) {
    r.problem("/gravity", "expected [x, y] in units per second squared, found " + ContentReader::describe(*g));
    return std::nullopt;
  }
  PhysicsSettings settings;
  settings.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>(), 0};
  return settings;
}

}  // namespace tumble
