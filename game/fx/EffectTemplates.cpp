/*
 * Reads effect files into definitions and registers each as a template that builds particle
 * objects on demand. A file passes through readEffectFile and readEmitter, which check every
 * emitter before the definition is accepted or dropped as a whole. An accepted definition moves
 * into the template's factory function, which later makes a root with one child per emitter. File
 * errors therefore surface while reading, and sprites are looked up when an effect is created.
 */
#include "game/fx/EffectTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/data/ContentFolder.h"
#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"
#include "game/fx/ContentNumbers.h"

namespace tumble {

namespace {

// A wrong entry is reported and skipped while the others are still read, so one pass names every
// bad burst. For example [0.5, 20] asks for 20 particles at 0.5 seconds.
void readBursts(ContentReader& r, const nlohmann::json& e, const std::string& path, ParticleSettings& s) {
  auto it = e.find("bursts");
  if (it == e.end()) return;
  std::string at = ContentReader::child(path, "bursts");
  if (!it->is_array()) {
    r.problem(at, "expected [[time, count], ...]");
    return;
  }
  // The file's list replaces whatever bursts the settings start with instead of adding to them.
  s.bursts.clear();
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& b = (*it)[i];
    // The order of the tests matters: the shape is settled before b[0] and b[1] are indexed, and
    // the types before they are converted. A count written 20.0 is refused because it is not an
    // integer.
    bool ok = b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number_integer() &&
              b[0].get<float>() >= 0 && b[0].get<float>() <= 3600 && b[1].get<int>() >= 0 && b[1].get<int>() <= 10000;
    if (!ok) {
      r.problem(ContentReader::child(at, i), "expected [time from 0 to 3600 seconds, count from 0 to 10000]");
      continue;
    }
    s.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
  }
}

void readColors(ContentReader& r, const nlohmann::json& e, const std::string& path, ParticleSettings& s) {
  auto it = e.find("color");
  if (it == e.end()) return;
  std::string at = ContentReader::child(path, "color");
  if (it->is_string()) {
    // One colour fades out over the particle's life.
    if (content::parseColor(r, *it, at, s.startColor)) s.endColor = {s.startColor.r, s.startColor.g, s.startColor.b, 0};
    return;
  }
  if (!it->is_array() || it->size() != 2) {
    r.problem(at, "expected a colour or [start colour, end colour]");
    return;
  }
  // The two ends are parsed independently, so two bad colours give two problems. size_t{0} makes
  // the index explicit, since a bare 0 is also a null pointer constant.
  content::parseColor(r, (*it)[0], ContentReader::child(at, size_t{0}), s.startColor);
  content::parseColor(r, (*it)[1], ContentReader::child(at, size_t{1}), s.endColor);
}

EmitterDefinition readEmitter(ContentReader& r, const nlohmann::json& e, const std::string& path) {
  EmitterDefinition d;
  if (!r.expectObject(e, path)) return d;
  // A member read further down must be named here too, or files that use it are treated as having
  // an unknown member.
  r.rejectUnknownMembers(e, path,
                         {"name", "sprite", "order", "offset", "duration", "loop", "rate", "bursts", "lifetime", "speed",
                          "direction", "spread", "radius", "size", "color", "gravity", "spin", "max"});
  // A reference into d, so what is read through s ends up in the returned definition.
  ParticleSettings& s = d.settings;
  // Set before the reads so that a file leaving out "loop" and "rate" gets an emitter that does
  // not repeat and has no steady stream, whatever ParticleSettings starts with.
  s.loop = false;
  s.rate = 0;
  content::readText(r, e, path, "name", d.name);
  content::readText(r, e, path, "sprite", d.sprite);
  content::readInt(r, e, path, "order", d.order, -1000, 1000);
  content::readVec3(r, e, path, "offset", d.offset);
  content::readFloat(r, e, path, "duration", s.duration, 0.001f, 60);
  content::readBool(r, e, path, "loop", s.loop);
  content::readFloat(r, e, path, "rate", s.rate, 0, 10000);
  readBursts(r, e, path, s);
  // The lower limit keeps a particle's life above zero; the upper one is readRange's default.
  content::readRange(r, e, path, "lifetime", s.lifetimeMin, s.lifetimeMax, 0.001f);
  content::readRange(r, e, path, "speed", s.speedMin, s.speedMax, 0);
  content::readFloat(r, e, path, "direction", s.direction);
  content::readFloat(r, e, path, "spread", s.spread, 0, 360);
  content::readFloat(r, e, path, "radius", s.emitRadius, 0, 100);
  // Size does not go through readRange because its pair is start and end, not low and high: [2,
  // 0.5] is a particle that shrinks, and readRange would refuse it for falling.
  if (auto it = e.find("size"); it != e.end()) {
    bool ok = it->is_number() ||
              (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number());
    // A single number serves as both start and end, giving a constant size. The zeros for a
    // malformed value are placeholders, as the !ok test below rejects it.
    float a = ok ? (it->is_number() ? it->get<float>() : (*it)[0].get<float>()) : 0;
    float b = ok ? (it->is_number() ? a : (*it)[1].get<float>()) : 0;
    if (!ok || !(a >= 0 && a <= 10000) || !(b >= 0 && b <= 10000)) {
      r.problem(ContentReader::child(path, "size"), "expected a size or [start size, end size], from 0 to 10000");
    } else {
      s.startSize = a;
      s.endSize = b;
    }
  }
  readColors(r, e, path, s);
  content::readFloat(r, e, path, "gravity", s.gravity);
  content::readRange(r, e, path, "spin", s.spinMin, s.spinMax);
  content::readInt(r, e, path, "max", s.maxParticles, 1, 100000);
  return d;
}

}  // namespace

// Problems are gathered across the whole file before the result is decided. Emitters that fell
// back on defaults after an error are still collected, but the final count check then discards the
// definition, so a partly read effect is never returned.
std::optional<EffectDefinition> readEffectFile(const std::filesystem::path& file, ContentProblems& problems) {
  ContentReader r("effects/" + file.filename().string(), problems);
  std::optional<nlohmann::json> doc = r.readFile(file);
  if (!doc) return std::nullopt;
  EffectDefinition def;
  if (!r.expectObject(*doc, "")) return std::nullopt;
  r.rejectUnknownMembers(*doc, "", {"comment", "emitters"});
  const nlohmann::json* emitters = r.array(*doc, "", "emitters");
  if (emitters) {
    if (emitters->empty()) r.problem("/emitters", "an effect needs at least one emitter");
    // The count is tested before the loop, so an overlong list is not read emitter by emitter.
    if (r.withinLimit(*emitters, "/emitters", contentlimits::kEffectEmitters, "emitters"))
      for (size_t i = 0; i < emitters->size(); ++i)
        def.emitters.push_back(readEmitter(r, (*emitters)[i], ContentReader::child("/emitters", i)));
  }
  if (r.problemCount() > 0) return std::nullopt;
  return def;
}

// The factory captures the name and the definition by value, because it outlives this call and may
// run many times. It fetches the renderer when it runs, so a Renderer is needed to create an
// effect but not to register one. The JSON argument is ignored: every instance is built from the
// same definition.
void registerEffectTemplate(Engine& engine, const std::string& name, EffectDefinition definition) {
  engine.templates().add(
      name, nlohmann::json::object(),
      [name, def = std::move(definition)](const nlohmann::json&, Transform* parent) -> SceneObject& {
        SceneObject& root = SceneObject::create(name, parent);
        SpriteLibrary& sprites = Engine::current().service<Renderer>().sprites();
        for (const EmitterDefinition& e : def.emitters) {
          SceneObject& o = SceneObject::create(e.name, &root.transform());
          o.transform().setLocalPosition(e.offset);
          auto& ps = o.addComponent<ParticleSystem>();
          ps.settings = e.settings;
          ps.sortingOrder = e.order;
          if (!e.sprite.empty()) ps.sprite = sprites.get(e.sprite);
        }
        return root;
      });
}

// Joins the two halves: readEffectFile checks each file and the callback registers what it
// accepted, moving the definition along instead of copying it.
int registerEffectTemplates(Engine& engine, const std::filesystem::path& contentDir) {
  return readContentFolder(contentDir / "effects", "effects", readEffectFile,
                           [&](const std::string& name, EffectDefinition d) {
                             registerEffectTemplate(engine, name, std::move(d));
                           });
}

}  // namespace tumble
