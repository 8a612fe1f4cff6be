/*
 * Chooses and draws the picture of a shop item. showItem leaves either a named sprite or a look
 * built from the item's template, and drawWidget tries them in that order. If neither was found,
 * nothing is drawn.
 */
#include "game/ui/ShopItemPicture.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawContext.h"
#include "game/core/GameRun.h"
#include "game/core/InstantiateObject.h"
#include "game/data/GameFlowData.h"
#include "game/ragdoll/FaceTexture.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/ui/ItemLook.h"

namespace tumble {

std::string ShopItemPicture::pictureName(SHOP_TYPE t, int id) {
  std::string name(shopTypeName(t));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name + std::to_string(id);
}

void ShopItemPicture::showItem(SHOP_TYPE t, int id) {
  // Both sources are cleared first, since a leftover sprite would win over the new item's look in
  // drawWidget.
  look_.reset();
  setSprite(std::shared_ptr<Sprite>{});
  const std::string name = pictureName(t, id);
  SpriteLibrary& library = Engine::current().service<Renderer>().sprites();
  if (library.has(name)) {
    setSprite(library.get(name));
    return;
  }
  GameFlowData* data = GameFlowData::instance();
  const GameFlowData::ItemPool* pool = data ? data->pool(t) : nullptr;
  if (!pool) return;
  if (const InstantiateObject* item = GameRun::getTemplate(*pool, id)) look_ = itemLookOf(*item);
}

void ShopItemPicture::drawWidget(UIDrawContext& ctx) {
  if (const Sprite* icon = sprite().get()) {
    // An icon keeps its proportions inside the picture's rectangle.
    UIRect r = rect();
    // The smaller ratio makes both sides fit: a 200 by 100 icon in a 100 by 100 rectangle gets 0.5
    // and is drawn 100 by 50, centred.
    float fit = std::min(r.w / icon->width(), r.h / icon->height());
    Vec2 half{icon->width() * fit * 0.5f, icon->height() * fit * 0.5f};
    ctx.spriteQuad(*icon, r.center() - half, r.center() + half, {0, 0}, {1, 1}, ctx.color);
    return;
  }
  if (!look_) return;
  // Empty bounds must stop here, because the fit below divides by their width and height.
  if (look_->empty() || look_->bounds.w <= 0 || look_->bounds.h <= 0) return;
  UIRect r = rect();
  float fit = std::min(r.w / look_->bounds.w, r.h / look_->bounds.h);
  Vec2 from = look_->bounds.center(), to = r.center();
  auto draw = [&](const Sprite& sprite, const ItemLookLayer& l, Color color) {
    // Moves the layer from the centre of the look's bounds to the centre of the widget, scaled by
    // the same fit as its half axes.
    Vec2 c = (l.center - from) * fit + to;
    Vec2 rx = l.halfRight * fit, uy = l.halfUp * fit;
    Vec2 pts[4] = {c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy};
    // A flip swaps the texture edges and leaves the corners alone: with flipX, u0 is 1 and u1 is
    // 0. Points and texture coordinates pair up by index.
    float u0 = l.flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = l.flipY ? 1.f : 0.f, v1 = 1 - v0;
    Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ctx.spritePolygon(sprite, pts, uv, 4, color);
  };
  for (const ItemLookLayer& l : look_->layers) draw(*l.sprite, l, ctx.color * l.color);
  // A doll wears the player's face in the shop as in the run.
  if (look_->face)
    if (auto face = PhotoFace::current().worn()) draw(*face->sprite, *look_->face, ctx.color);
}

}  // namespace tumble
