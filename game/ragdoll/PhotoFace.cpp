/*
 * Turns picture files into faces for the doll and remembers which one it wears. A picture is read
 * and fitted to a fixed size, its alpha is cut to the head's outline, and the result is added to
 * the sprite pages. The worn face is loaded from the data folder when first asked for; wearing or
 * removing one updates the stored copy, then the state in memory, and then raises `changed`.
 * Previews go through the same steps but leave the worn face alone.
 */
#include "game/ragdoll/PhotoFace.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFaceResource = "PhotoFace";
// Marks a worn face's name as coming from the faces folder: "faces/cat.png" there, plain "cat.png"
// from anywhere else.
constexpr const char* kFacesPrefix = "faces/";

// Goes by the extension alone, in either case, so "Me.JPG" counts. The `unsigned char` matters:
// `std::tolower` is undefined for negative values.
bool isPictureName(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

/// Alpha of `sprite` at (u, v), 0..1 from its top-left, sampled between its pixels.
float alphaAt(const Sprite& sprite, float u, float v) {
  const Image& page = sprite.page().pixels();
  const SDL_Rect& rect = sprite.rect();
  // Pixel centres lie at half steps: with a width of 4, u = 0.5 gives x = 1.5, an even mix of
  // pixels 1 and 2. Clamping to the sprite's own rectangle keeps neighbours on the same page from
  // bleeding in.
  float x = std::clamp(u * rect.w - 0.5f, 0.0f, rect.w - 1.0f);
  float y = std::clamp(v * rect.h - 0.5f, 0.0f, rect.h - 1.0f);
  int ax = static_cast<int>(x), ay = static_cast<int>(y);
  int bx = std::min(ax + 1, rect.w - 1), by = std::min(ay + 1, rect.h - 1);
  float fx = x - ax, fy = y - ay;
  auto a = [&](int px, int py) { return page.pixel(rect.x + px, rect.y + py)[3] / 255.0f; };
  return (a(ax, ay) * (1 - fx) + a(bx, ay) * fx) * (1 - fy) + (a(ax, by) * (1 - fx) + a(bx, by) * fx) * fy;
}

}  // namespace

// The single instance lives in the engine's resources, is made on first use, and the reference
// holds while that entry does.
PhotoFace& PhotoFace::current() {
  Resources& resources = Engine::current().resources();
  if (auto kept = resources.get<PhotoFace>(kFaceResource, true)) return *kept;
  auto made = std::make_shared<PhotoFace>();
  resources.add<PhotoFace>(kFaceResource, made);
  return *made;
}

fs::path PhotoFace::folder() const { return PlayerPersistentData::dataFolder(); }

// Creates the folder on demand. A failure to create it is ignored here and shows up as an empty
// list in `pictures`. Without a data folder the result is an empty path.
fs::path PhotoFace::facesFolder() const {
  fs::path base = folder();
  if (base.empty()) return {};
  fs::path faces = base / kFolder;
  std::error_code ec;
  fs::create_directories(faces, ec);
  return faces;
}

// Falls back to a circle when there is no shape, no sprite name or no usable sprite.
Image PhotoFace::cutToHead(Image fitted, const FaceShape* shape) {
  std::shared_ptr<Sprite> head;
  if (shape && !shape->sprite.empty()) head = Engine::current().service<Renderer>().sprites().get(shape->sprite);
  for (int y = 0; y < fitted.height; ++y)
    for (int x = 0; x < fitted.width; ++x) {
      float u = (x + 0.5f) / fitted.width, v = (y + 0.5f) / fitted.height;
      float inside;
      if (head && head->width() > 0 && head->height() > 0) {
        inside = alphaAt(*head, u, v);
      } else {
        // A circle with a one-pixel soft edge.
        float d = std::hypot(u - 0.5f, v - 0.5f) * fitted.width;
        // For a width of 100, pixels up to 49.5 from the centre stay whole, one at 50 keeps half,
        // and from 50.5 on nothing is left.
        inside = std::clamp(fitted.width * 0.5f - d + 0.5f, 0.0f, 1.0f);
      }
      uint8_t* p = fitted.pixel(x, y);
      // Multiplied, not replaced, so transparency already in the picture survives: 200 at half
      // coverage becomes 100.
      p[3] = static_cast<uint8_t>(std::lround(p[3] * inside));
    }
  return fitted;
}

// Fills in the problem and detail on success and failure alike, and returns null when the picture
// can't be read. The counter gives each face, previews included, a sprite name of its own.
std::shared_ptr<const FaceTexture> PhotoFace::make(const fs::path& file, FaceOutcome& outcome) {
  PictureRead read = readPictureFitted(file, kLimits, kPixels, kPixels);
  outcome.problem = read.problem;
  outcome.detail = read.detail;
  if (!read.image) return nullptr;
  auto shape = Engine::current().resources().get<FaceShape>(FaceShape::kResource, true);
  auto face = std::make_shared<FaceTexture>();
  face->pixels = cutToHead(std::move(*read.image), shape.get());
  // Each face takes its own place in the sprite pages: a replaced face's pixels stay there, a
  // price of 64 KB a face for never redrawing a sprite something may still show.
  face->sprite = Engine::current().service<Renderer>().sprites().add("photo face " + std::to_string(++made_),
                                                                     face->pixels);
  return face;
}

// The saved name decides whether a face is worn; the PNG alone isn't enough. A face that fails to
// load leaves both in place.
std::shared_ptr<const FaceTexture> PhotoFace::loadStored() {
  std::string name = PlayerPersistentData::Face();
  fs::path base = folder();
  if (name.empty() || base.empty()) return nullptr;
  FaceOutcome outcome;
  auto face = make(base / kStoredFile, outcome);
  if (!face)
    logLine("the doll's face (" + (base / kStoredFile).string() + ") can't be worn: " + describe(outcome.problem) +
            (outcome.detail.empty() ? "" : " (" + outcome.detail + ")"));
  else
    wornName_ = name;
  return face;
}

std::shared_ptr<const FaceTexture> PhotoFace::worn() {
  if (!loaded_) {
    // Set before loading, so a failed load isn't tried and logged again at every call.
    loaded_ = true;
    worn_ = loadStored();
  }
  return worn_;
}

std::string PhotoFace::wornName() const { return worn_ ? wornName_ : std::string(); }

// A refused picture changes nothing. One that can be read but not stored is still worn, with
// `saved` false and the reason in `detail`.
FaceOutcome PhotoFace::wear(const fs::path& file) {
  worn();  // what is stored now is what a refused picture leaves in place
  FaceOutcome outcome;
  auto face = make(file, outcome);
  if (!face) {
    logLine("a face from " + file.string() + " is refused: " + describe(outcome.problem) +
            (outcome.detail.empty() ? "" : " (" + outcome.detail + ")"));
    return outcome;
  }
  std::error_code ec;
  // Both folders are made canonical, so different spellings of the same path compare equal.
  fs::path faces = folder().empty() ? fs::path() : fs::weakly_canonical(folder() / kFolder, ec);
  fs::path parent = fs::weakly_canonical(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  std::string name = (!faces.empty() && parent == faces ? kFacesPrefix : "") + file.filename().string();
  fs::path base = folder();
  std::string why = "the store keeps everything in memory";
  // With no data folder the write is skipped and `why` keeps its first text; otherwise `writePng`
  // can replace it.
  outcome.saved = !base.empty() && writePng(face->pixels, base / kStoredFile, &why);
  if (outcome.saved) {
    // The name is saved only once the picture is written, so it doesn't point to a face that was
    // never stored.
    PlayerPersistentData::Face(name);
  } else {
    outcome.detail = why;
    logLine("the face from " + file.string() + " is worn but not kept: " + why);
  }
  worn_ = std::move(face);
  wornName_ = name;
  logLine("the doll wears a face from " + file.string());
  // Raised last, so listeners that ask for the worn face get the new one.
  changed.raise();
  return outcome;
}

// An error in deleting the file is ignored: the cleared name is enough to keep the face off at the
// next load.
void PhotoFace::remove() {
  worn();
  if (fs::path base = folder(); !base.empty()) {
    std::error_code ec;
    fs::remove(base / kStoredFile, ec);
  }
  PlayerPersistentData::Face("");
  worn_.reset();
  wornName_.clear();
  logLine("the doll's face is taken off");
  changed.raise();
}

std::vector<fs::path> PhotoFace::pictures() const {
  std::vector<fs::path> found;
  fs::path faces = facesFolder();
  if (faces.empty()) return found;
  std::error_code ec;
  for (fs::directory_iterator it(faces, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (isPictureName(it->path()) && it->is_regular_file(kind)) found.push_back(it->path());
  }
  // Directory order is unspecified, so sorting comes before the cut to make the kept entries
  // predictable.
  std::sort(found.begin(), found.end());
  if (found.size() > kListed) found.resize(kListed);
  return found;
}

// A cached preview is reused while the file's time and size both match, refusals included; an
// edited picture is made again.
std::shared_ptr<const FaceTexture> PhotoFace::preview(const fs::path& file, PictureProblem* problem) {
  std::error_code ec;
  auto written = fs::last_write_time(file, ec);
  uintmax_t size = ec ? 0 : fs::file_size(file, ec);
  auto it = previews_.find(file);
  if (it == previews_.end() || it->second.written != written || it->second.size != size) {
    FaceOutcome outcome;
    // Braces evaluate left to right, so `make` has filled `outcome` before its problem is copied.
    Preview p{written, size, make(file, outcome), outcome.problem};
    it = previews_.insert_or_assign(file, std::move(p)).first;
  }
  if (problem) *problem = it->second.problem;
  return it->second.face;
}

}  // namespace tumble
