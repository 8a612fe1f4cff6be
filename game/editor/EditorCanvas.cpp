/*
 * Paints the level being edited in layers, each over the one before: backdrop and terrain, grid,
 * pieces, problem marks, the selection with its handles, then the band. Each call works from the
 * session's current document; only the theme and the hazards' looks are kept between calls. The
 * theme is renewed when its source text changes, and looks are found by the hazard's JSON. Shapes
 * are given in world units and turned into pixels by the pen, so they follow the zoom while line
 * widths and handles keep their size.
 */
#include "game/editor/EditorCanvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/data/ContentReader.h"
#include "game/editor/EditorSession.h"
#include "game/levels/LevelPainter.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/TerrainArt.h"

namespace tumble {

using nlohmann::json;

namespace {

const Color kSelected = Color::fromHex("#ffd24a");
const Color kHandle = Color::fromHex("#ffffff");
const Color kHandleEdge = Color::fromHex("#1d2633");
const Color kProblem = Color::fromHex("#ff3b3b");
const Color kBounds = Color::fromHex("#ffffff");
const Color kObstacle = Color::fromHex("#8a6f55");
const Color kPlacer = Color::fromHex("#3fa9f5");
const Color kVehicle = Color::fromHex("#f08a24");
const Color kDoll = Color::fromHex("#ff5a8a");

/// Flat shapes over the level, in screen pixels, through the library's white square.
class Pen {
 public:
  // Every vertex samples the middle of the white sprite, so the vertex colour alone decides what
  // shows. The pen holds references to the list, the camera and the sprite and must not outlive
  // them.
  Pen(DrawList& list, Renderer& renderer, const Camera& camera)
      : list_(list), camera_(camera), white_(*renderer.sprites().white()), texture_(white_.texture(list.renderer())),
        uv_(white_.uv(0.5f, 0.5f)) {}

  Vec2 screen(Vec2 world) const { return camera_.worldToScreen(Vec3(world)); }

  // Draws a fan from the first point: four points give the triangles 0 1 2 and 0 2 3. `world`
  // should be convex, since a fan over a hollow outline covers ground outside it.
  void fill(const std::vector<Vec2>& world, Color c) {
    if (world.size() < 3) return;
    std::vector<SDL_Vertex> v;
    for (Vec2 p : world) v.push_back(vertex(screen(p), c));
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < world.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    list_.triangles(texture_, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
  /// A line `width` pixels wide between two screen points.
  void lineScreen(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = (b - a).normalized();
    // Half the width to either side of the line: for one running right, d is (1, 0) and n is (0,
    // width / 2).
    Vec2 n{-d.y * width / 2, d.x * width / 2};
    SDL_Vertex v[4] = {vertex(a + n, c), vertex(b + n, c), vertex(b - n, c), vertex(a - n, c)};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    list_.triangles(texture_, v, 4, idx, 6);
  }
  void outline(const std::vector<Vec2>& world, float width, Color c) {
    for (size_t i = 0; i < world.size(); ++i) lineScreen(screen(world[i]), screen(world[(i + 1) % world.size()]), width, c);
  }
  void squareScreen(Vec2 centre, float half, Color c) {
    SDL_Vertex v[4] = {vertex(centre + Vec2{-half, -half}, c), vertex(centre + Vec2{half, -half}, c),
                       vertex(centre + Vec2{half, half}, c), vertex(centre + Vec2{-half, half}, c)};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    list_.triangles(texture_, v, 4, idx, 6);
  }
  void discScreen(Vec2 centre, float radius, Color c, int sides = 16) {
    std::vector<SDL_Vertex> v{vertex(centre, c)};
    // One rim point more than `sides`: the last repeats the first angle, so the final triangle
    // closes the disc without wrapping its index.
    for (int i = 0; i <= sides; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
      v.push_back(vertex(centre + Vec2{std::cos(a), std::sin(a)} * radius, c));
    }
    std::vector<int> idx;
    for (int i = 1; i <= sides; ++i) idx.insert(idx.end(), {0, i, i + 1});
    list_.triangles(texture_, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
  float pixelsPerUnit() const { return camera_.pixelsPerUnit(); }
  DrawList& list() { return list_; }

 private:
  SDL_Vertex vertex(Vec2 p, Color c) const {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = DrawList::toSdl(c);
    v.tex_coord = {uv_.x, uv_.y};
    return v;
  }
  DrawList& list_;
  const Camera& camera_;
  // Must stay declared before texture_ and uv_, whose initialisers read it: members are
  // initialised in declaration order.
  const Sprite& white_;
  SDL_Texture* texture_;
  Vec2 uv_;
};

Color withAlpha(Color c, float a) {
  c.a = a;
  return c;
}

void drawLook(Pen& pen, Renderer&, const ItemLook& look, Vec2 at) {
  for (const ItemLookLayer& l : look.layers) {
    const Sprite& sprite = *l.sprite;
    // First: a picture drawn from shapes is drawn and packed as its texture is asked for.
    SDL_Texture* texture = sprite.texture(pen.list().renderer());
    // Negating a half axis swaps the corners while the uvs below stay put, which mirrors the
    // picture about the layer's own centre.
    Vec2 right = l.flipX ? l.halfRight * -1.0f : l.halfRight, up = l.flipY ? l.halfUp * -1.0f : l.halfUp;
    Vec2 c = at + l.center;
    Vec2 corners[4] = {pen.screen(c - right + up), pen.screen(c + right + up), pen.screen(c + right - up),
                       pen.screen(c - right - up)};
    Vec2 uvs[4] = {sprite.uv(0, 1), sprite.uv(1, 1), sprite.uv(1, 0), sprite.uv(0, 0)};
    pen.list().quad(texture, corners, uvs, l.color);
  }
}

/// The terrain as a run builds it, from the outlines the editor works out (so a piece the reader
/// would refuse still shows where it lies).
std::vector<TerrainPiece> terrainOf(const LevelDocument& doc) {
  std::vector<TerrainPiece> out;
  for (const PieceRef& ref : doc.pieces()) {
    if (ref.list != PieceRef::List::Terrain) continue;
    PieceKind kind = doc.kind(ref);
    for (const auto& o : shapeOf(doc, ref).outlines) {
      // Fewer than three points enclose no area.
      if (o.size() < 3) continue;
      TerrainPiece t;
      t.isBox = false;
      t.points = o;
      // A piece with several outlines gives several terrain pieces with the same entry.
      t.entry = ref.index;
      if (kind == PieceKind::Conveyor) {
        t.surface = TerrainSurface::Conveyor;
        t.speed = numberOf(doc.piece(ref), "speed", 6);
      } else if (kind == PieceKind::Lava) {
        t.surface = TerrainSurface::Lava;
      }
      out.push_back(std::move(t));
    }
  }
  return out;
}

void drawMarker(Pen& pen, PieceKind kind, Vec2 at) {
  float k = pen.pixelsPerUnit();
  Vec2 s = pen.screen(at);
  if (kind == PieceKind::VehicleStart) {
    // A car body over two wheels that stand on the ground 1.5 below the start.
    pen.fill({at + Vec2{-1.6f, -0.9f}, at + Vec2{1.6f, -0.9f}, at + Vec2{1.6f, 0.1f}, at + Vec2{-1.6f, 0.1f}}, kVehicle);
    // A centre 1 below the start and a radius of 0.5 make the 1.5 named above. The radius is
    // multiplied by k because discScreen takes pixels.
    pen.discScreen(pen.screen(at + Vec2{-1.0f, -1.0f}), 0.5f * k, kHandleEdge);
    pen.discScreen(pen.screen(at + Vec2{1.0f, -1.0f}), 0.5f * k, kHandleEdge);
  } else if (kind == PieceKind::DollStart) {
    // A figure whose feet are 2 below the start.
    pen.fill({at + Vec2{-0.3f, -2}, at + Vec2{0.3f, -2}, at + Vec2{0.3f, -0.2f}, at + Vec2{-0.3f, -0.2f}}, kDoll);
    pen.discScreen(pen.screen(at + Vec2{0, 0.2f}), 0.4f * k, kDoll);
  } else {
    // The lower limits keep the marker visible when zoomed out: at 5 pixels per unit 0.7 * k is
    // only 3.5, so 6 is used.
    pen.discScreen(s, std::max(6.0f, 0.7f * k), withAlpha(kPlacer, 0.85f));
    pen.discScreen(s, std::max(3.0f, 0.35f * k), kHandle);
  }
}

void drawGrid(Pen& pen, const Camera& camera, Renderer& renderer, float grid) {
  float k = pen.pixelsPerUnit();
  // Widened by fives until the lines lie at least 12 pixels apart: a grid of 0.5 at 4 pixels per
  // unit goes from 2 to 10 to 50 pixels, a step of 12.5. The grid must be above 0, or the loop
  // would not end.
  float step = grid;
  while (step * k < 12) step *= 5;
  // Opposite corners of the screen; the min and max below make it irrelevant which of them has the
  // smaller coordinates.
  Vec3 a = camera.screenToWorld({0, 0}), b = camera.screenToWorld({static_cast<float>(renderer.width()), static_cast<float>(renderer.height())});
  // Starts on a multiple of the step at or below the edge (-7.3 with a step of 5 gives -10), so
  // the lines stay fixed to the world while the camera moves.
  float x0 = std::floor(std::min(a.x, b.x) / step) * step, x1 = std::max(a.x, b.x);
  float y0 = std::floor(std::min(a.y, b.y) / step) * step, y1 = std::max(a.y, b.y);
  Color line = Color{1, 1, 1, 0.12f};
  for (float x = x0; x <= x1; x += step)
    pen.lineScreen(pen.screen({x, y0}), pen.screen({x, y1}), 1, line);
  for (float y = y0; y <= y1; y += step)
    pen.lineScreen(pen.screen({x0, y}), pen.screen({x1, y}), 1, line);
}

}  // namespace

// Gives a hazard's look by building the real object once and reading its layers. The key leaves
// out "at", so hazards that differ only in place share one look, and dragging one builds nothing
// new.
std::shared_ptr<const ItemLook> EditorCanvas::hazardLook(const json& hazard) {
  json key = hazard;
  if (key.is_object()) key.erase("at");
  std::string id = key.dump();
  if (auto it = looks_.find(id); it != looks_.end()) return it->second;
  // Each changed setting makes a new key, so the cache is emptied when it has grown past 64. Looks
  // already handed out live on through their shared_ptr.
  if (looks_.size() > 64) looks_.clear();
  ContentProblems problems;
  ContentReader reader("editor", problems);
  std::vector<LevelHazard> read;
  // Built far from the level, and switched off before a physics step or a frame can see it.
  const Vec3 origin{0, -90000, 0};  // far below any level, inside the map's reach
  json placed = key;
  if (placed.is_object()) placed["at"] = json::array({origin.x, origin.y});
  readHazard(reader, placed, "/", read);
  std::shared_ptr<const ItemLook> look;
  // A hazard that the reader refuses gives no entry, and the look stays null.
  if (read.size() == 1) {
    SceneObject& built = buildHazard(read.front(), nullptr);
    // The layers are measured from `origin`, so drawLook can set them down at any anchor.
    look = std::make_shared<const ItemLook>(lookOfObject(built, origin));
    built.setActive(false);
    Engine::current().destroy(built);
  }
  // A null look is stored too, so an unreadable hazard is not read again on every frame.
  looks_[id] = look;
  return look;
}

void EditorCanvas::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  EditorSession* session = EditorSession::find();
  if (!session) return;
  const LevelDocument& doc = session->document;
  Pen pen(list, renderer, camera);

  // The look, read again whenever the theme or the sky colour changes.
  std::string source = doc.data().value("theme", json()).dump() + doc.data().value("background", json()).dump();
  if (source != themeSource_) {
    themeSource_ = source;
    ContentProblems problems;
    ContentReader reader("editor", problems);
    std::optional<Color> sky;
    if (doc.data().contains("background") && doc.data()["background"].is_string()) {
      // A colour that does not parse leaves `sky` empty, the same as a missing one.
      bool ok = false;
      Color c = Color::fromHex(doc.data()["background"].get<std::string>().c_str(), &ok);
      if (ok) sky = c;
    }
    // Set first, so that there is something to paint with when the theme is absent or can't be
    // read.
    theme_ = plainTheme(sky);
    if (doc.data().contains("theme"))
      if (auto t = readLevelTheme(reader, doc.data()["theme"], "/theme", sky)) theme_ = *t;
  }
  LevelView view;
  Vec3 c = camera.transform().position();
  view.centre = {c.x, c.y};
  view.halfHeight = camera.size;
  view.screen = {0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
  view.start = pointOf(doc.data().value("vehicleSpawn", json()));
  std::vector<TerrainPiece> terrain = terrainOf(doc);
  TerrainArt art = buildTerrainArt(terrain);
  const std::vector<SDL_Rect>& hidden = renderer.frameCover().hidden;
  paintBackdrop(list, theme_, view, terrain.empty() ? nullptr : &art, hidden);
  if (!terrain.empty()) paintTerrain(list, art, theme_, view, hidden);
  if (session->snap.on) drawGrid(pen, camera, renderer, session->snap.grid);

  const float k = pen.pixelsPerUnit();
  for (const PieceRef& ref : doc.pieces()) {
    PieceKind kind = doc.kind(ref);
    PieceShape shape = shapeOf(doc, ref);
    if (kind == PieceKind::Bounds) {
      pen.fill(shape.outlines.front(), Color{1, 1, 1, 0.08f});
      pen.outline(shape.outlines.front(), 2, withAlpha(kBounds, 0.7f));
    } else if (kind == PieceKind::Obstacle) {
      pen.fill(shape.outlines.front(), kObstacle);
      pen.outline(shape.outlines.front(), 1.5f, kHandleEdge);
    } else if (kind == PieceKind::Hazard) {
      json v = doc.piece(ref);
      std::shared_ptr<const ItemLook> look = hazardLook(v);
      // Without a picture the outline is filled in the problem colour, so the piece can still be
      // found.
      if (look && !look->empty()) drawLook(pen, renderer, *look, shape.anchor);
      else pen.fill(shape.outlines.front(), withAlpha(kProblem, 0.6f));
      // Its reach (a zone, a plume, a blade's size), faintly.
      pen.outline(shape.outlines.front(), 1, Color{1, 1, 1, 0.35f});
    } else if (kind == PieceKind::Placer || kind == PieceKind::VehicleStart || kind == PieceKind::DollStart) {
      drawMarker(pen, kind, shape.anchor);
    } else if (isTerrain(kind)) {
      // The terrain itself was painted above as a whole; this faint edge tells its pieces apart.
      for (const auto& o : shape.outlines) pen.outline(o, 1, Color{0, 0, 0, 0.25f});
    }
  }

  for (const LevelProblem& p : session->problems) {
    // A problem that names no piece has no place to be marked at.
    if (!p.piece) continue;
    PieceShape shape = shapeOf(doc, *p.piece);
    for (const auto& o : shape.outlines) pen.outline(o, 3, kProblem);
    // The badge sits over the anchor at the height of the piece's top. Screen y grows downward, so
    // the subtractions below lift it.
    Vec2 mark = pen.screen({shape.anchor.x, shape.max.y});
    // With no outline to take a top from, the badge goes 1.6 units above the anchor instead.
    if (shape.outlines.empty()) mark = pen.screen(shape.anchor) - Vec2{0, 1.6f * k};
    pen.discScreen(mark - Vec2{0, 14}, 11, kProblem);
    // The bar and dot of an exclamation mark: the disc covers 3 to 25 pixels above the mark, the
    // bar 12 to 20, and the dot is centred at 9.
    pen.lineScreen(mark - Vec2{0, 20}, mark - Vec2{0, 12}, 3, kHandle);
    pen.squareScreen(mark - Vec2{0, 9}, 1.5f, kHandle);
  }

  for (const PieceRef& ref : session->selection) {
    // A ref that the document does not hold is passed over before its shape is asked for.
    if (!doc.has(ref)) continue;
    PieceShape shape = shapeOf(doc, ref);
    for (const auto& o : shape.outlines) pen.outline(o, 2.5f, kSelected);
    // A piece without outlines is framed by its min and max corners.
    if (shape.outlines.empty()) pen.outline({shape.min, {shape.max.x, shape.min.y}, shape.max, {shape.min.x, shape.max.y}}, 2.5f, kSelected);
    // Handles belong to a single piece; with several selected, only their outlines show.
    if (session->selection.size() != 1) continue;
    for (const Handle& h : handlesOf(doc, ref, reach)) {
      Vec2 s = pen.screen(h.at);
      if (h.role == HandleRole::Rotate) {
        pen.lineScreen(pen.screen(shape.anchor), s, 1.5f, withAlpha(kSelected, 0.7f));
        // The larger dark disc under the coloured one leaves a rim of 2 pixels, which stands out
        // on light and dark ground; the squares below do the same.
        pen.discScreen(s, 8, kHandleEdge);
        pen.discScreen(s, 6, kSelected);
      } else {
        pen.squareScreen(s, 7, kHandleEdge);
        pen.squareScreen(s, 5, kHandle);
      }
    }
  }

  if (band) {
    Vec2 a = band->first, b = band->second;
    // Any two opposite corners will do: the box is walked around its edge in either direction and
    // stays convex, as fill needs.
    std::vector<Vec2> box{a, {b.x, a.y}, b, {a.x, b.y}};
    pen.fill(box, Color{1, 0.82f, 0.29f, 0.12f});
    pen.outline(box, 1.5f, kSelected);
  }
}

}  // namespace tumble
