/*
 * Reads the hazards' figures from JSON and keeps the set in use among the current engine's
 * resources, where hazardTuning() looks it up by a fixed key. useHazardTuning() has to run before
 * a hazard is built for that hazard to get the content's figures. Until then, or with no engine,
 * the defaults written in the struct serve.
 */
#include "game/levels/HazardTuning.h"

#include "engine/core/Engine.h"
#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"
#include "game/fx/ContentNumbers.h"

namespace tumble {

namespace {

constexpr const char* kHazardTuningResource = "hazardTuning";

// `speed` is passed for the blade alone. Without it a "speed" member is rejected as unknown, so
// one in the crate's or the meteor's object is a problem, not a figure silently ignored.
void readBlast(ContentReader& r, const nlohmann::json& doc, const char* key, BlastDef& out, float* speed = nullptr) {
  const nlohmann::json* o = r.object(doc, "", key);
  if (!o) return;
  const std::string path = ContentReader::child("", key);
  if (speed)
    r.rejectUnknownMembers(*o, path, {"triggerForce", "blowForce", "blowRadius", "shakeDuration", "speed"});
  else
    r.rejectUnknownMembers(*o, path, {"triggerForce", "blowForce", "blowRadius", "shakeDuration"});
  content::readFloat(r, *o, path, "triggerForce", out.triggerForce, 0, contentlimits::kForce);
  content::readFloat(r, *o, path, "blowForce", out.blowForce, 0, contentlimits::kForce);
  content::readFloat(r, *o, path, "blowRadius", out.blowRadius, 0, contentlimits::kCoordinate);
  content::readFloat(r, *o, path, "shakeDuration", out.shakeDuration, 0, contentlimits::kSeconds);
  if (speed) content::readFloat(r, *o, path, "speed", *speed, 0, contentlimits::kCoordinate);
}

}  // namespace

std::shared_ptr<const HazardTuning> readHazardTuning(const std::filesystem::path& contentDir,
                                                     ContentProblems& problems) {
  ContentReader r(kHazardTuningFile, problems);
  auto doc = r.readFile(contentDir / kHazardTuningFile);
  if (!doc || !r.expectObject(*doc, "/")) return nullptr;
  r.rejectUnknownMembers(*doc, "", {"comment", "crate", "blade", "meteor", "arrow"});
  auto tuning = std::make_shared<HazardTuning>();
  readBlast(r, *doc, "crate", tuning->crate);
  readBlast(r, *doc, "blade", tuning->blade, &tuning->bladeSpeed);
  readBlast(r, *doc, "meteor", tuning->meteor);
  if (const nlohmann::json* arrow = r.object(*doc, "", "arrow")) {
    r.rejectUnknownMembers(*arrow, "/arrow", {"speed"});
    content::readFloat(r, *arrow, "/arrow", "speed", tuning->arrowSpeed, 0, contentlimits::kCoordinate);
  }
  // Checked once at the end, so one reading can gather the problems of all the sections, and a
  // partly read tuning is never handed out.
  if (r.problemCount() > 0) return nullptr;
  return tuning;
}

void useHazardTuning(std::shared_ptr<const HazardTuning> tuning) {
  if (Engine* e = Engine::currentOrNull())
    e->resources().add<const HazardTuning>(kHazardTuningResource, std::move(tuning));
}

const HazardTuning& hazardTuning() {
  // Static because a reference to it is returned: it must outlive the call.
  static const HazardTuning builtIn;
  Engine* e = Engine::currentOrNull();
  auto tuning = e ? e->resources().get<const HazardTuning>(kHazardTuningResource, true) : nullptr;
  // The engine's resources keep the tuning as long as the engine lives.
  return tuning ? *tuning : builtIn;
}

}  // namespace tumble
