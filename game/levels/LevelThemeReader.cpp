// Reading and checking of a level's "theme" (docs/content-format.md).
#include "game/data/ContentReader.h"
#include "game/levels/LevelTheme.h"

namespace tumble {

namespace {

using nlohmann::json;

// Matches exactly, including case. A new kind needs a line here and a place in the message
// readLayer reports.
std::optional<ThemeLayer::Kind> layerKind(const std::string& s) {
  using K = ThemeLayer::Kind;
  if (s == "hills") return K::Hills;
  if (s == "mountains") return K::Mountains;
  if (s == "city") return K::City;
  if (s == "factory") return K::Factory;
  if (s == "canyon") return K::Canyon;
  if (s == "volcano") return K::Volcano;
  if (s == "clouds") return K::Clouds;
  if (s == "lights") return K::Lights;
  if (s == "hall") return K::Hall;
  return std::nullopt;
}

// A missing key is no problem and leaves the caller's default in place, as does a value that is
// refused.
void colour(ContentReader& r, const json& obj, const std::string& path, const char* key, Color& out) {
  if (!obj.contains(key)) return;
  const json& v = obj[key];
  bool ok = false;
  // For a value that is not a string, ok stays false, so the white is only a filler and never
  // reaches out.
  Color c = v.is_string() ? Color::fromHex(v.get<std::string>().c_str(), &ok) : Color::white();
  if (ok)
    out = c;
  else
    r.problem(ContentReader::child(path, key), "expected a colour \"#rrggbb\", found " + ContentReader::describe(v));
}

void number(ContentReader& r, const json& obj, const std::string& path, const char* key, float& out, float min,
            float max) {
  if (!obj.contains(key)) return;
  const json& v = obj[key];
  std::string at = ContentReader::child(path, key);
  if (!v.is_number()) return r.problem(at, "expected a number, found " + ContentReader::describe(v));
  float f = v.get<float>();
  // Both limits are allowed. A scroll of 1 passes; 1.2 is reported and the field keeps its 0.3.
  // The comparison is in float, so 0.1 in the file meets a limit of 0.1f.
  if (f < min || f > max) return r.problem(at, "must lie between " + json(min).dump() + " and " + json(max).dump());
  out = f;
}

void readLayer(ContentReader& r, const json& l, const std::string& p, std::vector<ThemeLayer>& out) {
  if (!r.expectObject(l, p)) return;
  r.rejectUnknownMembers(l, p, {"kind", "color", "detail", "scroll", "base", "height", "spacing"});
  // Compared again at the end: a problem in any member read from here on keeps the layer out,
  // while the remaining members are still checked and reported.
  size_t before = r.problemCount();
  ThemeLayer layer;
  if (auto k = r.text(l, p, "kind")) {
    if (auto kind = layerKind(*k))
      layer.kind = *kind;
    else
      r.problem(ContentReader::child(p, "kind"),
                "expected hills, mountains, city, factory, canyon, volcano, clouds, lights or hall, found \"" + *k +
                    "\"");
  }
  colour(r, l, p, "color", layer.color);
  colour(r, l, p, "detail", layer.detail);
  number(r, l, p, "scroll", layer.scroll, 0, 1);
  number(r, l, p, "base", layer.base, -500, 500);
  number(r, l, p, "height", layer.height, 0.1f, 500);
  number(r, l, p, "spacing", layer.spacing, 0.5f, 500);
  if (r.problemCount() == before) out.push_back(layer);
}

}  // namespace

LevelTheme plainTheme(std::optional<Color> sky) {
  LevelTheme t;
  if (sky) {
    t.skyBottom = *sky;
    // The top is the sky colour moved 30% towards a dark blue. A grey of 0.5 gives about 0.38,
    // 0.41, 0.485.
    t.skyTop = Color::lerp(*sky, Color{0.1f, 0.2f, 0.45f, 1}, 0.3f);
  }
  return t;
}

std::optional<LevelTheme> readLevelTheme(ContentReader& r, const json& theme, const std::string& path,
                                         std::optional<Color> sky) {
  if (!r.expectObject(theme, path)) return std::nullopt;
  // Only problems added after this count void the theme; those recorded earlier for other parts of
  // the level do not.
  size_t before = r.problemCount();
  r.rejectUnknownMembers(theme, path, {"sky", "layers", "ground", "groundTop", "groundUnder", "support", "groundBands"});
  // Starting from the plain look gives members the theme omits a usable colour.
  LevelTheme t = plainTheme(sky);
  if (theme.contains("sky")) {
    const json& s = theme["sky"];
    std::string sp = ContentReader::child(path, "sky");
    // Both flags stay false when the value has the wrong shape, so one message covers that and an
    // unreadable colour.
    bool ok0 = false, ok1 = false;
    if (s.is_array() && s.size() == 2 && s[0].is_string() && s[1].is_string()) {
      t.skyTop = Color::fromHex(s[0].get<std::string>().c_str(), &ok0);
      t.skyBottom = Color::fromHex(s[1].get<std::string>().c_str(), &ok1);
    }
    if (!ok0 || !ok1) r.problem(sp, "expected [top colour, horizon colour], such as [\"#4a90d9\", \"#cfe8f7\"]");
  }
  if (theme.contains("layers")) {
    const json& layers = theme["layers"];
    std::string lp = ContentReader::child(path, "layers");
    // The size is tested before the first layer is read, so a list that is too long costs one
    // problem.
    if (!layers.is_array() || layers.size() > 6)
      r.problem(lp, "expected an array of at most six layers");
    else
      for (size_t i = 0; i < layers.size(); ++i) readLayer(r, layers[i], ContentReader::child(lp, i), t.layers);
  }
  colour(r, theme, path, "ground", t.ground);
  colour(r, theme, path, "groundTop", t.groundTop);
  colour(r, theme, path, "groundUnder", t.groundUnder);
  colour(r, theme, path, "support", t.support);
  colour(r, theme, path, "groundBands", t.groundBands);
  // Tested last so that one pass reports the problems of all members.
  if (r.problemCount() != before) return std::nullopt;
  return t;
}

}  // namespace tumble
