/*
 * Reads the figures that decide when a run ends from JSON and keeps them among the current
 * engine's resources. Reading gives either complete rules or null and stores nothing itself;
 * handing the result over is a separate step. Lookups ask the engine first and fall back on the
 * defaults of RunEndRules, with or without an engine.
 */
#include "game/data/RunEndRulesFile.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"

namespace tumble {

namespace {

constexpr const char* kRunEndRulesResource = "runEndRules";

// A figure of the file: a number above 0 and at most `max`; a problem and none otherwise.
std::optional<float> positiveFigure(ContentReader& r, const nlohmann::json& doc, const char* key, float max) {
  const nlohmann::json* v = r.member(doc, "", key);
  if (!v) return std::nullopt;
  // Anything but a number becomes NAN, which fails both comparisons, so the one test below turns
  // away wrong types, zero, negatives and excess alike.
  float f = v->is_number() ? v->get<float>() : NAN;
  if (!(f > 0 && f <= max)) {
    r.problem(ContentReader::child("", key), "expected a number above 0 and at most " + ContentReader::figure(max) +
                                                 ", found " + ContentReader::describe(*v));
    return std::nullopt;
  }
  return f;
}

}  // namespace

std::shared_ptr<const RunEndRules> readRunEndRules(const std::filesystem::path& contentDir, ContentProblems& problems) {
  ContentReader r(kRunEndRulesFile, problems);
  auto doc = r.readFile(contentDir / kRunEndRulesFile);
  if (!doc || !r.expectObject(*doc, "/")) return nullptr;
  r.rejectUnknownMembers(*doc, "", {"comment", "timeLimit", "restAfter", "restSpeed"});
  auto timeLimit = positiveFigure(r, *doc, "timeLimit", contentlimits::kSeconds);
  auto restAfter = positiveFigure(r, *doc, "restAfter", contentlimits::kSeconds);
  auto restSpeed = positiveFigure(r, *doc, "restSpeed", contentlimits::kAny);
  // Compared only when both figures were read; equal values are refused as well.
  if (timeLimit && restAfter && !(*restAfter < *timeLimit))
    r.problem("/restAfter", "must be below timeLimit (" + ContentReader::figure(*timeLimit) + ")");
  // The dereferences below rely on each figure that gave none having left a problem with the
  // reader.
  if (r.problemCount() > 0) return nullptr;
  auto rules = std::make_shared<RunEndRules>();
  rules->timeLimit = *timeLimit;
  rules->restAfter = *restAfter;
  rules->restSpeed = *restSpeed;
  return rules;
}

void useRunEndRules(std::shared_ptr<const RunEndRules> rules) {
  if (Engine* e = Engine::currentOrNull())
    e->resources().add<const RunEndRules>(kRunEndRulesResource, std::move(rules));
}

const RunEndRules& runEndRules() {
  // Static, so the returned reference stays good when there is no engine.
  static const RunEndRules builtIn;
  Engine* e = Engine::currentOrNull();
  std::shared_ptr<const RunEndRules> rules =
      e ? e->resources().get<const RunEndRules>(kRunEndRulesResource, true) : nullptr;
  // The engine's resources keep the rules as long as the engine lives.
  return rules ? *rules : builtIn;
}

}  // namespace tumble
