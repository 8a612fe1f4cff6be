// Reading and checking of a prop file (content/props/<template>.json). Its hazards are read as a
// level's hazards are, so a prop and a level write a saw, a piston or a crate the same way.
#include <nlohmann/json.hpp>

#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"
#include "game/levels/PropTemplates.h"

namespace tumble {

namespace {

using nlohmann::json;

// These kinds may stand alone under "hazard"; any other kind has to be listed under "hazards" of a
// named prop.
bool isPropByItself(LevelHazard::Kind kind) {
  using K = LevelHazard::Kind;
  return kind == K::ArrowTurret || kind == K::BladeTurret || kind == K::Steam || kind == K::Boxing;
}

void readPicture(ContentReader& r, const json& p, const std::string& path, std::vector<PropPicture>& out) {
  if (!r.expectObject(p, path)) return;
  // Remembered so that the test at the end sees this picture's problems alone: a fault in an
  // earlier picture does not keep this one out.
  size_t before = r.problemCount();
  r.rejectUnknownMembers(p, path, {"sprite", "at", "size", "sortingOrder"});
  PropPicture picture;
  if (auto s = r.text(p, path, "sprite")) picture.sprite = *s;
  if (const json* at = r.member(p, path, "at"))
    if (auto v = readPoint(r, *at, ContentReader::child(path, "at"))) picture.at = *v;
  if (const json* size = r.member(p, path, "size")) {
    auto v = readPoint(r, *size, ContentReader::child(path, "size"));
    // A zero or negative size is still stored below, but the problem added here keeps the picture
    // from being pushed.
    if (v && (v->x <= 0 || v->y <= 0)) r.problem(ContentReader::child(path, "size"), "needs a positive width and height");
    if (v) picture.size = *v;
  }
  // Optional: without it the picture keeps the default order of 30.
  if (p.contains("sortingOrder"))
    if (auto order = r.integer(p, path, "sortingOrder", -1000, 1000)) picture.sortingOrder = *order;
  if (r.problemCount() == before) out.push_back(std::move(picture));
}

/// A prop that is its hazard: the hazard stands at the prop's origin, where the placer puts it.
void readOwnHazard(ContentReader& r, const json& doc, PropDefinition& def) {
  const std::string path = "/hazard";
  const json& h = doc["hazard"];
  if (!r.expectObject(h, path)) return;
  // A written "at" is reported rather than silently replaced by the origin set below.
  if (h.contains("at")) return r.problem(ContentReader::child(path, "at"), "the prop is this hazard and stands where it is placed: leave \"at\" out");
  // The document is const, so the origin is added to a copy. The path still names "/hazard", so
  // problems point to the place in the file.
  json placed = h;
  placed["at"] = json::array({0, 0});
  readHazard(r, placed, path, def.hazards);
  // The kind is known only after reading. The list can be empty here when the hazard was not read,
  // hence the test before front().
  if (!def.hazards.empty() && !isPropByItself(def.hazards.front().kind)) {
    r.problem(ContentReader::child(path, "type"), "only an arrowTurret, bladeTurret, steam or boxing is a prop by itself; "
                                                  "give the prop a \"name\" and list this under \"hazards\"");
    def.hazards.clear();
  }
}

void readStand(ContentReader& r, const json& doc, PropDefinition& def) {
  if (auto name = r.text(doc, "", "name")) def.name = *name;
  if (doc.contains("pictures")) {
    const json* pictures = r.array(doc, "", "pictures");
    if (pictures && r.withinLimit(*pictures, "/pictures", contentlimits::kPropPictures, "pictures"))
      for (size_t i = 0; i < pictures->size(); ++i)
        readPicture(r, (*pictures)[i], ContentReader::child("/pictures", i), def.pictures);
  }
  const json* hazards = r.array(doc, "", "hazards");
  if (!hazards) return;
  if (hazards->empty()) return r.problem("/hazards", "a prop needs at least one hazard");
  // A list over the limit is given up whole, before any of its hazards is read.
  if (!r.withinLimit(*hazards, "/hazards", contentlimits::kPropHazards, "hazards")) return;
  for (size_t i = 0; i < hazards->size(); ++i)
    readHazard(r, (*hazards)[i], ContentReader::child("/hazards", i), def.hazards);
}

}  // namespace

std::optional<PropDefinition> readPropFile(const std::filesystem::path& file, ContentProblems& problems) {
  ContentReader r(contentFileName(file), problems);
  std::optional<json> doc = r.readFile(file);
  if (!doc || !r.expectObject(*doc, "/")) return std::nullopt;
  PropDefinition def;
  // "hazard" decides first: in a file with both keys, "name" is then an unknown member. The
  // branches fill different parts of the definition, and an empty name is what later tells
  // buildProp that the prop is its hazard.
  if (doc->contains("hazard")) {
    r.rejectUnknownMembers(*doc, "", {"comment", "hazard"});
    readOwnHazard(r, *doc, def);
  } else if (doc->contains("name")) {
    r.rejectUnknownMembers(*doc, "", {"comment", "name", "pictures", "hazards"});
    readStand(r, *doc, def);
  } else {
    r.problem("/", "a prop is either one \"hazard\" that is a prop by itself, or a \"name\" with its \"hazards\"");
  }
  // One problem rejects the whole file, so a half-filled definition, such as one with a picture
  // left out, never reaches the caller.
  if (r.problemCount() != 0) return std::nullopt;
  return def;
}

}  // namespace tumble
