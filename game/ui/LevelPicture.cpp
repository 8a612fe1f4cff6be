#include "game/ui/LevelPicture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePaint.h"
#include "engine/render/Renderer.h"
#include "game/data/LevelEntry.h"
#include "game/levels/Level.h"
#include "game/levels/LevelPainter.h"
#include "game/levels/PropPlacer.h"
#include "game/ui/ItemLook.h"

namespace tumble {

namespace {

/// World units of room around the course in the picture.
constexpr float kMargin = 8;

struct Box {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  void add(Vec2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool empty() const { return minX > maxX; }
};

Vec2 at(const Transform& t, Vec3 origin) {
  Vec3 p = t.position() - origin;
  return {p.x, p.y};
}

/// The stretch of the level a run crosses, widened to the picture's proportions.
UIRect courseFrame(Level& level, SceneObject& built, Vec3 origin) {
  Box box;
  if (level.vehicleSpawn) box.add(at(level.vehicleSpawn->transform(), origin));
  if (level.noVehicleSpawn) box.add(at(level.noVehicleSpawn->transform(), origin));
  for (auto& placer : level.placers)
    if (placer) box.add(at(placer->transform(), origin));
  if (SceneObject* hazards = built.find("Hazards"))
    for (auto& hazard : hazards->children()) box.add(at(hazard->transform(), origin));
  box.add({level.xBound.x, level.yBound.x});
  box.add({level.xBound.y, level.yBound.y});
  UIRect frame{box.minX - kMargin, box.minY - kMargin, box.maxX - box.minX + 2 * kMargin,
               box.maxY - box.minY + 2 * kMargin};
  const float aspect = static_cast<float>(kLevelPictureWidth) / kLevelPictureHeight;
  if (frame.w / frame.h < aspect) {
    float w = frame.h * aspect;
    frame.x -= (w - frame.w) / 2;
    frame.w = w;
  } else {
    float h = frame.w / aspect;
    // The ground is at the bottom of the course: grow upwards into the sky.
    frame.h = h;
  }
  return frame;
}

Image paintLevel(const ItemLook& look, const UIRect& frame, const std::string& levelTemplate, Color sky) {
  Image image(kLevelPictureWidth, kLevelPictureHeight);
  // The level's own drawing (sky, background layers, ground), with its hazards' sprites over it.
  if (!paintLevelImage(image, levelTemplate, {frame.x, frame.y}, {frame.right(), frame.top()})) fillImage(image, sky);
  const float k = kLevelPictureWidth / frame.w;
  auto toPixels = [&](Vec2 world) { return Vec2{(world.x - frame.x) * k, (frame.top() - world.y) * k}; };
  for (const ItemLookLayer& l : look.layers) {
    const Sprite& sprite = *l.sprite;
    Vec2 right = l.flipX ? l.halfRight * -1.0f : l.halfRight, up = l.flipY ? l.halfUp * -1.0f : l.halfUp;
    Vec2 corners[3] = {toPixels(l.center - right - up), toPixels(l.center + right - up),
                       toPixels(l.center - right + up)};
    paintImage(image, sprite.page().pixels(), sprite.rect(), corners, l.color);
  }
  return image;
}

}  // namespace

std::shared_ptr<Sprite> levelPicture(const LevelEntry& entry, const std::string& name, bool redraw) {
  Engine& engine = Engine::current();
  SpriteLibrary& sprites = engine.service<Renderer>().sprites();
  if (!redraw && sprites.has(name)) return sprites.get(name);
  if (!engine.templates().has(entry.templateName)) return nullptr;

  // A level colours the main camera's sky as it is made; the menu keeps its own.
  Camera* camera = Camera::main();
  const Color menuSky = camera ? camera->background : Color::white();
  // Far from anything in the scene, and switched off before a physics step or a frame can see it.
  const Vec3 origin{0, -200000, 0};
  SceneObject* built = engine.templates().instantiate(entry.templateName, origin);
  if (camera) camera->background = menuSky;
  if (!built) return nullptr;
  Level* level = built->getComponent<Level>();
  std::shared_ptr<Sprite> picture;
  if (level) {
    ItemLook look = lookOfObject(*built, origin);
    picture = sprites.add(name, paintLevel(look, courseFrame(*level, *built, origin), entry.templateName, level->background));
  }
  built->setActive(false);
  engine.destroy(*built);
  return picture;
}

}  // namespace tumble
