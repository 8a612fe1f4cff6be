/*
 * Builds the shared parts of entry lists: a clipped scrolling grid, and two styles of lock over an
 * entry. lockOverlay covers the whole entry with a sprite, while lockBadge adds only a plain
 * widget and a small corner disc. Both draw their padlock with padlock and get their price button
 * from priceButtonOf. The price button is a child of the locker, so hiding the locker hides it
 * too.
 */
#include "game/scenes/ListWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/ShopEntry.h"

namespace tumble {

using namespace hud;

// The grid's origin is the middle of its first cell, hence the half cell added to the view's
// corner. For a view of 1016 by 470, cells of 250 by 228 and an inset of 8, that is (-375, 113).
Grid& scrollGrid(Transform& parent, Vec2 at, Vec2 viewSize, Vec2 cell, int perLine, float inset,
                 ScrollView*& scroll) {
  SceneObject& view = node("Scroll View", parent, at);
  Panel& clip = view.addComponent<Panel>();
  clip.size = viewSize;
  clip.clipping = true;
  view.addComponent<UICollider>();
  scroll = &view.addComponent<ScrollView>();
  SceneObject& gridObject =
      node("Grid", view.transform(), {-viewSize.x / 2 + cell.x / 2 + inset, viewSize.y / 2 - cell.y / 2 - inset});
  Grid& grid = gridObject.addComponent<Grid>();
  grid.cellWidth = cell.x;
  grid.cellHeight = cell.y;
  grid.maxPerLine = perLine;
  return grid;
}

namespace {

/// A padlock whose body is `scale` times the full-size one, its body's middle at `at`.
void padlock(Transform& parent, Vec2 at, float scale) {
  // The shackle's middle sits on the body's top edge, so its lower half overlaps the body at any
  // scale.
  UISprite& shackle = node("Shackle", parent, {at.x, at.y + 16 * scale}).addComponent<UISprite>();
  shackle.setSprite("shop_lock_shackle");
  shackle.size = Vec2{28, 40} * scale;
  UISprite& body = node("Lock", parent, at).addComponent<UISprite>();
  body.setSprite("shop_lock_body");
  body.size = Vec2{40, 32} * scale;
}

// Starts with the unaffordable look and carries no amount and no click action; the caller adds
// both through `priceButton`. The coin scales with the button's height: 25.6 units for a height of
// 40, with 8 units free at its left.
SceneObject& priceButtonOf(Transform& locker, float priceY, Vec2 priceSize, SceneObject*& priceButton) {
  SceneObject& price = node("Price", locker, {0, priceY});
  panel(price, ShopEntry::kUnaffordable, priceSize);
  price.addComponent<UICollider>();
  const float coinSize = priceSize.y * 0.64f;
  UISprite& coin = node("Coin", price.transform(), {-priceSize.x / 2 + coinSize / 2 + 8, 0}).addComponent<UISprite>();
  coin.setSprite("shop_coin");
  coin.size = {coinSize, coinSize};
  priceButton = &price;
  return price;
}

}  // namespace

SceneObject& lockOverlay(Transform& entry, Vec2 entrySize, float lockY, float priceY, Vec2 priceSize,
                         SceneObject*& priceButton) {
  SceneObject& locker = node("Locker", entry);
  panel(locker, "shop_locker", entrySize);
  padlock(locker.transform(), {0, lockY}, 1);
  priceButtonOf(locker.transform(), priceY, priceSize, priceButton);
  return locker;
}

SceneObject& lockBadge(Transform& entry, Vec2 entrySize, float priceY, Vec2 priceSize, SceneObject*& priceButton) {
  SceneObject& locker = node("Locker", entry);
  // A bare widget gives the locker the entry's size without drawing anything over the item.
  locker.addComponent<Widget>().size = entrySize;
  constexpr float kBadge = 40;
  SceneObject& badge = node("Badge", locker.transform(), {entrySize.x / 2 - kBadge / 2 - 6, entrySize.y / 2 - kBadge / 2 - 6});
  UISprite& disc = badge.addComponent<UISprite>();
  disc.setSprite("shop_lock_badge");
  disc.size = {kBadge, kBadge};
  // The shackle rises above the body, so the body is set 3 units low to bring the whole padlock
  // near the disc's middle.
  padlock(badge.transform(), {0, -3}, 0.45f);
  priceButtonOf(locker.transform(), priceY, priceSize, priceButton);
  return locker;
}

}  // namespace tumble
