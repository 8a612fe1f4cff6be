/*
 * Turns names into sprites, from definitions read out of a folder or set by define(), or from
 * pixels given to add(). The folder is read at the first request that needs the definitions. get()
 * tries the cache, then the definitions, and make() caches what it builds: shapes and layered
 * pictures undrawn, picture files decoded at once. Problems met in the definitions files are
 * logged and kept for check(), which adds those of the picture files.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace tumble {

namespace fs = std::filesystem;

namespace {

/// Keys every definition may carry beside its picture.
constexpr std::string_view kOptionKeys[] = {"pixelsPerUnit", "pivot", "border"};

/// The first key of `j` that is neither one of `keys` nor an option, or none.
std::optional<std::string> unknownKey(const nlohmann::json& j, std::initializer_list<std::string_view> keys) {
  // nlohmann::json keeps keys sorted, so with several unknown keys the alphabetically first is
  // returned, not the first in the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == it.key();
    for (std::string_view k : kOptionKeys) known = known || k == it.key();
    if (!known) return it.key();
  }
  return std::nullopt;
}

// An absent key leaves the value already in `o`. On false, `o` may hold options read before the
// bad one, so the caller drops the whole definition.
bool readOptions(const nlohmann::json& j, SpriteOptions& o, std::string& error) {
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0) {
      error = "\"pixelsPerUnit\" must be a positive number";
      return false;
    }
    o.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  }
  if (j.contains("pivot")) {
    auto& p = j["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      error = "\"pivot\" must be [x, y] in 0..1";
      return false;
    }
    o.pivot = {p[0].get<float>(), p[1].get<float>()};
  }
  if (j.contains("border")) {
    auto& b = j["border"];
    if (!b.is_array() || b.size() != 4) {
      error = "\"border\" must be [left, bottom, right, top] in pixels";
      return false;
    }
    for (auto& v : b)
      if (!v.is_number()) {
        error = "\"border\" must be [left, bottom, right, top] in pixels";
        return false;
      }
    // The order follows the fields of SpriteBorder: [4, 2, 4, 6] keeps 2 pixels at the bottom and
    // 6 at the top.
    o.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
  }
  return true;
}


// Named as the game's other content files are: "sprites/hud.json".
std::string folderFileName(const fs::path& file) { return (file.parent_path().filename() / file.filename()).string(); }

// A file name inside the sprite folder: no folders, no way out of it.
bool plainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
         name != "..";
}

}  // namespace

SpriteLibrary::SpriteLibrary() : pages_(std::make_shared<SpritePages>()) {
  Image w(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) w.setColor(x, y, Color::white());
  // add() fills the cache and not definitions_, so get("_white") needs no folder scan and names()
  // doesn't list it.
  white_ = add("_white", w);
  // The white patch samples from its middle so filtering never reaches the transparent gap.
  white_->narrowTo({white_->rect().x + 1, white_->rect().y + 1, 2, 2});
  ShapeDef dot;
  dot.kind = ShapeKind::Circle;
  dot.width = dot.height = 32;
  // At 32 pixels per unit the 32-pixel dot is one world unit across.
  disc_ = add("_disc", rasterise(dot), {32, {0.5f, 0.5f}, {}});
}

SpriteLibrary::~SpriteLibrary() = default;

void SpriteLibrary::setFolder(fs::path folder) {
  folder_ = std::move(folder);
  // Makes the next request that needs definitions scan again. Sprites already cached stay, and
  // get() goes on returning them.
  scanned_ = false;
  problems_.clear();
}

void SpriteLibrary::scanFolder() {
  // Set before anything can fail, so a missing folder is logged once and not at every lookup.
  scanned_ = true;
  fs::path folder;
  if (folder_) {
    folder = *folder_;
  } else if (Engine* e = Engine::currentOrNull(); e && !e->resources().contentRoot().empty()) {
    folder = e->resources().contentRoot() / "sprites";
  } else {
    return;
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    logLine("sprite folder not found: " + folder.string());
    return;
  }
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  // Directory order is unspecified, and a later file's definition replaces an earlier one of the
  // same name. Sorting settles the winner: if a.json and b.json both define "logo", b.json's
  // stays.
  std::sort(files.begin(), files.end());
  for (auto& f : files)
    if (f.extension() == ".json") readDefinitions(f);
  // Runs after every JSON file is read, so a loose logo.png becomes "logo" only when no definition
  // has taken that name.
  for (auto& f : files) {
    std::string stem = f.stem().string();
    if (f.extension() == ".png" && !definitions_.count(stem)) definitions_[stem] = Definition{std::nullopt, f, {}, {}, {}};
  }
}

void SpriteLibrary::report(std::string file, std::string path, std::string what) {
  // Logged first, because the strings are moved from below.
  logLine(file + ": " + path + ": " + what);
  problems_.push_back({std::move(file), std::move(path), std::move(what)});
}

// A file that can't be read as an object is reported and left whole; a bad definition is reported
// and skipped alone, so the others in its file still load.
void SpriteLibrary::readDefinitions(const fs::path& file) {
  const std::string fileName = folderFileName(file);
  std::string error;
  std::optional<nlohmann::json> read = loadJsonFile(file, error);
  if (!read || !read->is_object()) return report(fileName, "/", read ? "not a JSON object of sprite definitions" : error);
  const nlohmann::json& doc = *read;
  for (auto& [spriteName, j] : doc.items()) {
    std::string error;
    Definition def;
    const std::string at = "/" + spriteName;
    // `file` is tested first, so a definition with both keys counts as a picture file's and is
    // refused, `layers` being no key of that kind.
    const bool picture = j.is_object() && j.contains("file"), layered = j.is_object() && j.contains("layers");
    if (picture || layered)
      if (auto key = unknownKey(j, picture ? std::initializer_list<std::string_view>{"file"}
                                           : std::initializer_list<std::string_view>{"size", "layers"})) {
        report(fileName, at + "/" + *key,
               std::string("is no key of a ") + (picture ? "picture file's" : "layered picture's") + " definition");
        continue;
      }
    if (picture) {
      if (!j["file"].is_string() || !plainFileName(j["file"].get<std::string>())) {
        report(fileName, at + "/file", "must be the name of a picture in the sprite folder");
        continue;
      }
      def.file = file.parent_path() / j["file"].get<std::string>();
      def.namedIn = fileName;
    } else if (layered) {
      // The path inside the definition, appended to the sprite's own so that the report points at
      // the part that failed.
      std::string below;
      if (!readLayers(j, def.layers, below, error)) {
        report(fileName, at + below, error);
        continue;
      }
    } else {
      // These repeat kOptionKeys: an option added there must be added here too, or parseShape
      // refuses it in a shape's definition.
      def.shape = parseShape(j, error, {"pixelsPerUnit", "pivot", "border"});
      if (!def.shape) {
        report(fileName, at, error);
        continue;
      }
    }
    if (!readOptions(j, def.options, error)) {
      report(fileName, at, error);
      continue;
    }
    definitions_[spriteName] = std::move(def);
  }
}

std::shared_ptr<Sprite> SpriteLibrary::get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  if (!scanned_) scanFolder();
  auto def = definitions_.find(name);
  std::shared_ptr<Sprite> made = def == definitions_.end() ? nullptr : make(name, def->second);
  if (!made) {
    // insert() tells whether the name is new, so a missing sprite asked for every frame gets this
    // line once.
    if (reported_.insert(name).second) logLine("sprite not found: '" + name + "'");
    return nullptr;
  }
  return made;
}

bool SpriteLibrary::has(const std::string& name) {
  if (cache_.count(name)) return true;
  if (!scanned_) scanFolder();
  // True means the name is defined, not that its picture can be read: get() may still return null.
  return definitions_.count(name) != 0;
}

std::shared_ptr<Sprite> SpriteLibrary::make(const std::string& name, const Definition& def) {
  auto lazily = [&](int width, int height, std::function<Image()> draw) {
    auto sprite = std::make_shared<Sprite>(name, width, height, std::move(draw), def.options, pages_);
    cache_[name] = sprite;
    return sprite;
  };
  // The function owns a copy of the shape, because define() may replace the definition before the
  // sprite is first drawn.
  if (def.shape) return lazily(def.shape->width, def.shape->height, [shape = *def.shape] { return rasterise(shape); });
  if (!def.layers.layers.empty())
    return lazily(def.layers.width, def.layers.height, [layers = def.layers] { return drawLayers(layers); });
  // A picture file is decoded now, not lazily, because its size is known only from the file.
  std::optional<Problem> problem;
  std::optional<Image> img = readPicture(name, def, problem);
  if (!img) {
    // readPicture sets `problem` whenever it returns none, so it can be dereferenced here.
    logLine(problem->file + ": " + problem->path + ": " + problem->what);
    return nullptr;
  }
  return add(name, *img, def.options);
}

std::optional<Image> SpriteLibrary::readPicture(const std::string& name, const Definition& def,
                                                std::optional<Problem>& problem) {
  std::string what;
  std::optional<Image> img = Image::load(def.file, what);
  if (img && img->width <= kMaxPicture && img->height <= kMaxPicture) return img;
  // An image here loaded but is too large: 5000 x 100 is refused, 4096 x 4096 passes. Without one,
  // `what` keeps the loader's message.
  if (img)
    what = "a picture of " + std::to_string(img->width) + " x " + std::to_string(img->height) +
           " pixels is larger than a sprite may be (4096 each way)";
  // A picture a definition names is reported at its definition; a loose one as its own file.
  if (def.namedIn.empty())
    problem = Problem{folderFileName(def.file), "/", what};
  else
    problem = Problem{def.namedIn, "/" + name + "/file", def.file.filename().string() + ": " + what};
  return std::nullopt;
}

std::vector<SpriteLibrary::Problem> SpriteLibrary::check() {
  if (!scanned_) scanFolder();
  // make() logs picture failures without storing them in problems_, so earlier get() calls cause
  // no duplicates in this list.
  std::vector<Problem> found = problems_;
  for (const auto& [name, def] : definitions_) {
    std::optional<Problem> problem;
    if (!def.file.empty() && !readPicture(name, def, problem)) found.push_back(*problem);
  }
  return found;
}

void SpriteLibrary::define(const std::string& name, const ShapeDef& shape, SpriteOptions options) {
  // Without this get() would go on returning the sprite made from the old definition. Whoever
  // already holds that sprite keeps it.
  cache_.erase(name);
  definitions_[name] = Definition{shape, {}, options, {}, {}};
}

std::shared_ptr<Sprite> SpriteLibrary::add(const std::string& name, const Image& image, SpriteOptions options) {
  auto sprite = std::make_shared<Sprite>(name, image, options, pages_);
  cache_[name] = sprite;
  return sprite;
}

std::vector<std::string> SpriteLibrary::names() {
  if (!scanned_) scanFolder();
  std::vector<std::string> out;
  // The map's order gives the sorted result.
  for (auto& [n, d] : definitions_) out.push_back(n);
  return out;
}

void SpriteLibrary::releaseTextures() { pages_->releaseTextures(); }

}  // namespace tumble
