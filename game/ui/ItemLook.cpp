/*
 * Turns an item's template into a flat list of posed, tinted sprites that can be drawn without the
 * item itself. A look is first sought among the engine's resources; on a miss the template is
 * built far below the scene, a doll is coloured, the renderers are read and the object is
 * destroyed again. lookOfObject does the measuring and also serves callers that have built an
 * object themselves.
 */
#include "game/ui/ItemLook.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/InstantiateObject.h"
#include "game/data/Catalogue.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

namespace {

/// A doll colours its parts and shows its push marker as its run starts; the look is taken
/// before that, so it gets the doll's colours here and leaves the marker out.
const SceneObject* prepareDoll(SceneObject& built) {
  Doll* doll = built.getComponent<Doll>();
  if (!doll) return nullptr;
  for (auto& part : doll->partOrder)
    if (part)
      part->setColor(part->object().name().find("Left") != std::string::npos ? doll->alterColor : doll->mainColor);
  // capture passes this on as the object to leave out; null, as for an item without a doll, leaves
  // nothing out.
  return doll->pushStart.get();
}

bool under(const Transform& t, const SceneObject* ancestor) {
  // The walk starts at the transform itself, so a sprite on the ancestor counts as under it; a
  // null ancestor matches nothing.
  for (const Transform* p = &t; ancestor && p; p = p->parent())
    if (&p->object() == ancestor) return true;
  return false;
}

ItemLookLayer layerOf(const SpriteRenderer& r, Vec3 origin) {
  const Transform& t = r.transform();
  Vec3 scale = t.lossyScale();
  Vec2 size = r.size();
  // Half the size is scaled, then rotated: a 2 by 1 sprite at scale 1 turned 90 degrees
  // counter-clockwise gives right {0, 1} and up {-0.5, 0}.
  Vec3 right = t.rotation() * Vec3{size.x * 0.5f * scale.x, 0, 0};
  Vec3 up = t.rotation() * Vec3{0, size.y * 0.5f * scale.y, 0};
  Vec3 at = t.position() - origin;
  return {r.sprite(), r.color, {at.x, at.y}, {right.x, right.y}, {up.x, up.y}, r.flipX, r.flipY, r.sortingOrder};
}

std::shared_ptr<ItemLook> capture(const InstantiateObject& item) {
  // Far from anything in the scene, and switched off before a physics step or a frame can see it.
  const Vec3 origin{0, -100000, 0};
  SceneObject* built = item.create(origin);
  // itemLookOf keeps this empty look like any other result.
  if (!built) return std::make_shared<ItemLook>();
  auto look = std::make_shared<ItemLook>(lookOfObject(*built, origin, prepareDoll(*built)));
  if (Doll* doll = built->getComponent<Doll>(); doll && doll->dollFace) {
    look->face = layerOf(*doll->dollFace, origin);
    look->face->sprite.reset();
  }
  built->setActive(false);
  Engine::current().destroy(*built);
  return look;
}

}  // namespace

ItemLook lookOfObject(SceneObject& built, Vec3 origin, const SceneObject* leaveOut) {
  ItemLook look;
  struct Found {
    ItemLookLayer layer;
    size_t made;
  };
  std::vector<Found> found;
  for (SpriteRenderer* r : built.getComponentsInChildren<SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite() || r->color.a <= 0 || under(r->transform(), leaveOut)) continue;
    found.push_back({layerOf(*r, origin), found.size()});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.layer.order < b.layer.order; });
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (auto& f : found) {
    const ItemLookLayer& l = f.layer;
    // Half the width of the box around a turned rectangle: a 2 by 2 sprite at 45 degrees has
    // halfRight.x 0.71 and halfUp.x -0.71, so it reaches 1.41 to either side.
    float ex = std::abs(l.halfRight.x) + std::abs(l.halfUp.x);
    float ey = std::abs(l.halfRight.y) + std::abs(l.halfUp.y);
    minX = std::min(minX, l.center.x - ex);
    maxX = std::max(maxX, l.center.x + ex);
    minY = std::min(minY, l.center.y - ey);
    maxY = std::max(maxY, l.center.y + ey);
    look.layers.push_back(l);
  }
  // Without layers the extremes still hold their huge start values, so the bounds stay at their
  // default.
  if (!look.layers.empty()) look.bounds = {minX, minY, maxX - minX, maxY - minY};
  return look;
}

std::shared_ptr<const ItemLook> itemLookOf(const InstantiateObject& item) {
  Resources& resources = Engine::current().resources();
  const std::string key = "shop look " + item.templateName;
  if (auto kept = resources.get<ItemLook>(key, true)) return kept;
  auto look = capture(item);
  resources.add<ItemLook>(key, look);
  return look;
}

std::vector<std::function<void()>> itemLookPreparation(std::shared_ptr<const Catalogue> catalogue) {
  std::vector<std::function<void()>> steps;
  if (!catalogue) return steps;
  // Each step holds the catalogue, which keeps the raw item pointer valid until the step runs.
  for (SHOP_TYPE type : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP})
    for (const auto& item : *catalogue->pool(type))
      steps.push_back([catalogue, entry = item.get()] { itemLookOf(*entry); });
  return steps;
}

}  // namespace tumble
