#pragma once
// What a catalogue item looks like, for its shop picture: the sprites its own template draws, with
// their tints and poses relative to the item's origin. Captured once per template by building the
// item out of sight and reading its sprite renderers, then kept with the engine's resources, so a
// shop shows every item as it looks in a run without a picture drawn for it by hand.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace tumble {

class InstantiateObject;
class SceneObject;
struct Catalogue;

struct ItemLookLayer {
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  /// World units, relative to the item's origin.
  Vec2 center;
  /// The sprite's right and up half-extents after rotation and scale, world units.
  Vec2 halfRight, halfUp;
  bool flipX = false, flipY = false;
  int order = 0;
};

struct ItemLook {
  /// In drawing order (sorting order, then the order the template made them).
  std::vector<ItemLookLayer> layers;
  /// Around every layer, world units.
  UIRect bounds;
  /// Where a doll's custom face goes (no sprite: the face worn is drawn there), none for others.
  std::optional<ItemLookLayer> face;
  bool empty() const { return layers.empty(); }
};

/// The sprites `built` and everything under it draw, relative to `origin` (world units), leaving
/// out what hangs under `leaveOut`.
ItemLook lookOfObject(SceneObject& built, Vec3 origin, const SceneObject* leaveOut = nullptr);

/// The look of `item`, captured on first use in the current engine; an item whose template draws
/// nothing (or is unknown) gets an empty look.
std::shared_ptr<const ItemLook> itemLookOf(const InstantiateObject& item);

/// One step per item of the catalogue's four pools that captures its look, for the preparation of
/// an asynchronous scene load: the shop's pictures are ready when the scene opens, and the load's
/// progress is real.
std::vector<std::function<void()>> itemLookPreparation(std::shared_ptr<const Catalogue> catalogue);

}  // namespace tumble
