/*
 * Puts the faces' list component on the menu shop's own object and links it with the shop, a
 * hidden hint label and a factory that builds one card per call, with its picture, name, wearing
 * mark and click, under whatever grid it is given.
 */
#include "game/scenes/FaceShopPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "game/data/LanguagePack.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/FaceCard.h"
#include "game/ui/FacePicture.h"
#include "game/ui/FaceShopUI.h"
#include "game/ui/MenuShopUI.h"

namespace tumble {

using namespace hud;

namespace {

const Color kWearing = Color::fromHex("#7ee07e");

FaceCard& faceCard(Transform& grid, Vec2 size) {
  SceneObject& o = node("FaceCard", grid);
  panel(o, "shop_entry", size);
  o.addComponent<UICollider>();
  FaceCard& card = o.addComponent<FaceCard>();
  FacePicture& picture = node("Picture", o.transform(), {0, 22}).addComponent<FacePicture>();
  // Width less 20 and 57 percent of the height: a card of 200 by 200 gets a picture of 180 by 114.
  picture.size = {size.x - 20, size.y * 0.57f};
  card.picture = &picture;
  card.labelName = &text(o.transform(), "Name", "", {0, -42}, 22, kInk);
  card.wearing = &text(o.transform(), "Wearing", selectedLangpack().text("facewearing"), {0, -72}, 22, kWearing).object();
  // The click holds a Ref, so it does nothing once the card is gone.
  Ref<FaceCard> c(&card);
  o.addComponent<Button>().onClick.add([c] {
    if (c) c->clickItem();
  });
  return card;
}

}  // namespace

FaceShopUI& addFaceShop(MenuShopUI& shop, Transform& box, Vec2 hintAt, Vec2 cardSize) {
  FaceShopUI& faces = shop.object().addComponent<FaceShopUI>();
  faces.shop = &shop;
  faces.cardTemplate = [cardSize](Transform& grid) -> FaceCard& { return faceCard(grid, cardSize); };
  Label& hint = text(box, "FacesHint", "", hintAt, 18, kDimInk);
  hint.overflow = LabelOverflow::Wrap;
  hint.size = {640, 40};
  hint.object().setActive(false);
  faces.hint = &hint;
  return faces;
}

}  // namespace tumble
