#pragma once
// Sprites by name. Definitions come from the sprite folder (content/sprites by default): every
// `*.json` file is an object of sprite name to definition (a vector shape, shapes laid over each
// other under `"layers"`, or `"file"` naming a PNG in the folder), and every `*.png` not named by
// a definition is a sprite of its file name.
// A sprite is made on first use and cached: a picture file is read then, a shape is drawn (and
// packed into an atlas page) only when its pixels are first needed, which headless play never does.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/LayeredPicture.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"

namespace tumble {

class SpriteLibrary {
 public:
  SpriteLibrary();
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  /// Folder of the definitions; unset, it is `sprites/` under the engine's content root.
  void setFolder(std::filesystem::path folder);
  /// The sprite, or null (logged once per name) when no definition names it or it can't be made.
  std::shared_ptr<Sprite> get(const std::string& name);
  bool has(const std::string& name);
  /// Defines or replaces a sprite from a shape (tests, code-made pictures).
  void define(const std::string& name, const ShapeDef& shape, SpriteOptions options = {});
  /// Adds or replaces a sprite from pixels.
  std::shared_ptr<Sprite> add(const std::string& name, const Image& image, SpriteOptions options = {});
  /// A small white square: untextured geometry uses it so it batches with sprites.
  const std::shared_ptr<Sprite>& white() const { return white_; }
  /// A soft round dot, the default particle.
  const std::shared_ptr<Sprite>& disc() const { return disc_; }
  /// One thing wrong with the sprite folder: the file ("sprites/hud.json", "sprites/logo.png"), the
  /// JSON path of the definition ("/" for a picture file of its own) and what is wrong.
  struct Problem {
    std::string file, path, what;
  };
  /// Reads every definition and every picture of the folder as drawing them would, and returns
  /// all that is wrong. Nothing is cached.
  std::vector<Problem> check();
  /// Every name a definition gives, sorted.
  std::vector<std::string> names();
  size_t pageCount() const { return pages_->count(); }
  /// Frees every texture; their renderer is going.
  void releaseTextures();
  /// The frame is drawn (see `SpritePages::endFrame`).
  void endFrame() { pages_->endFrame(); }

 private:
  struct Definition {
    std::optional<ShapeDef> shape;
    std::filesystem::path file;
    SpriteOptions options;
    /// A picture drawn from shapes laid over each other (none: not such a picture).
    LayeredPicture layers;
    /// The definitions file that names `file` ("sprites/hud.json"); empty for a loose picture.
    std::string namedIn;
  };
  void scanFolder();
  void readDefinitions(const std::filesystem::path& file);
  void report(std::string file, std::string path, std::string what);
  std::shared_ptr<Sprite> make(const std::string& name, const Definition& def);
  /// The picture file of `def`; none, with `problem` set, when it can't be read or is too large.
  static std::optional<Image> readPicture(const std::string& name, const Definition& def,
                                          std::optional<Problem>& problem);

  /// Pixels each way, as for shapes: a larger picture is a mistake that would cost a page of its own.
  static constexpr int kMaxPicture = 4096;
  std::optional<std::filesystem::path> folder_;
  bool scanned_ = false;
  std::map<std::string, Definition> definitions_;
  std::map<std::string, std::shared_ptr<Sprite>> cache_;
  std::set<std::string> reported_;
  std::vector<Problem> problems_;
  std::shared_ptr<SpritePages> pages_;
  std::shared_ptr<Sprite> white_, disc_;
};

}  // namespace tumble
