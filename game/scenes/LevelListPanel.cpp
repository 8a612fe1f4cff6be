/*
 * Builds the menu's level list, hidden, and hands the controller what it needs to fill it.
 * buildLevelListPanel makes the dim layer, the box, the close button and the scrolling grid, then
 * stores the grid and two builder functions in the menu; it makes no entry itself. levelEntry
 * builds one blank entry and points its LevelItemUI at the picture, labels, lock and buttons,
 * while createEntry builds the entry that opens the editor. Actions that need an entry or the menu
 * hold a Ref, so a tap after the target is gone does nothing.
 */
#include "game/scenes/LevelListPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/editor/EditorSession.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/ListWidgets.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/MenuPanels.h"
#include "game/ui/MenuMultilang.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ModalGate.h"
#include "game/ui/ShopEntry.h"

namespace tumble {

using namespace hud;

namespace {

constexpr Vec2 kLevelEntrySize{236, 214};
constexpr Vec2 kLevelCell{250, 228};
constexpr int kLevelsPerLine = 4;
// Four cells of 250 plus 16 give a view 1016 wide. The 16 is the grid's inset of 8 on both sides,
// so it has to change together with the inset passed to scrollGrid.
constexpr Vec2 kLevelViewSize{kLevelCell.x * kLevelsPerLine + 16, 470};
constexpr float kPriceY = -84;
constexpr Vec2 kPriceSize{150, 40};

/// The lock over a locked level: the padlock, the price button and, in its place, the video
/// button (hidden); `priceButton` and `videoButton` receive the two.
SceneObject& buildLocker(Transform& entry, SceneObject*& priceButton, SceneObject*& videoButton) {
  SceneObject& locker = lockOverlay(entry, kLevelEntrySize, 28, kPriceY, kPriceSize, priceButton);
  SceneObject& video = hidden(node("Video", locker.transform(), {0, kPriceY}));
  panel(video, "hud_orange", kPriceSize);
  videoButton = &video;
  return locker;
}

LevelItemUI& levelEntry(Transform& grid) {
  SceneObject& o = node("LevelItem", grid);
  panel(o, "shop_entry", kLevelEntrySize);
  o.addComponent<UICollider>();
  LevelItemUI& entry = o.addComponent<LevelItemUI>();
  // Children: the picture, the lock (second, as the level unlock offer expects), the name, the badge.
  UISprite& picture = node("Picture", o.transform(), {0, 32}).addComponent<UISprite>();
  // buildLocker sets both pointers; `price` is dereferenced below without a check, so it must be
  // set on every path there.
  SceneObject* price = nullptr;
  SceneObject* video = nullptr;
  SceneObject& locker = buildLocker(o.transform(), price, video);
  Label& name = text(o.transform(), "Name", "", {0, -46}, 24, kInk);
  // The badge is 40 square, so backing off 20 from each edge puts it flush in the corner: its
  // middle is at (98, 87) in a 236 by 214 entry.
  SceneObject& badge = hidden(node("Badge", o.transform(), {kLevelEntrySize.x / 2 - 20, kLevelEntrySize.y / 2 - 20}));
  badge.addComponent<UISprite>().setSprite("hud_badge");
  badge.getComponent<UISprite>()->size = {40, 40};
  entry.sprItem = &picture;
  entry.locker = &locker;
  entry.labelName = &name;
  entry.labelPrice = &text(price->transform(), "Amount", "", {12, 0}, 24, kInk);
  entry.sprPrice = price->getComponent<UISprite>();
  entry.priceButton = price;
  entry.videoButton = video;
  entry.spriteJIaoBIao = &badge;
  // Shares kPriceY with the price and video buttons, so it starts inactive to keep them from
  // overlapping.
  Label& own = text(o.transform(), "Own", "", {0, kPriceY}, 22, kGold);
  own.object().setActive(false);
  entry.labelOwn = &own;
  Ref<LevelItemUI> e(&entry);
  // One action serves both the entry's button and the price button, so a tap on either ends in
  // clickItem.
  auto tap = [e] {
    if (e) e->clickItem();
  };
  o.addComponent<Button>().onClick.add(tap);
  // The price button's sprite follows the balance; a button without look sprites only tints it.
  price->addComponent<Button>().onClick.add(tap);
  return entry;
}

/// The list's last entry: a new level of one's own, in the editor.
void createEntry(Transform& grid) {
  // With no editor scene registered, no entry is added at all, rather than one that leads nowhere.
  if (!Engine::current().scenes().has(kEditorScene)) return;
  SceneObject& o = node("CreateLevel", grid);
  panel(o, "shop_entry", kLevelEntrySize);
  o.addComponent<UICollider>();
  text(o.transform(), "Plus", "+", {0, 32}, 96, kGold);
  Label& caption = text(o.transform(), "Name", tr("editcreate"), {0, -46}, 24, kInk);
  caption.size = {kLevelEntrySize.x - 20, 40};
  o.addComponent<Button>().onClick.add([] { openEditorOnNewLevel(); });
  o.transform().setLocalScale({1, 1, 1});
}

}  // namespace

SceneObject& buildLevelListPanel(Transform& parent, MenuUIController& menu) {
  SceneObject& levels = hidden(group("LevelPanel", parent));
  markPanel(levels, PanelKind::Screen);
  levels.addComponent<PanelLevel>();
  dimmer(levels.transform(), 0.35f);
  SceneObject& box = node("Box", levels.transform(), {0, -24});
  panel(box, "ui_panel", {kLevelViewSize.x + 48, 600});
  Label& title = text(box.transform(), "Title", "", {0, 262}, 38, kGold);
  // The title is built empty and handed to the language component, so menuLang has to be set
  // before this function runs.
  if (menu.menuLang) menu.menuLang->lbtitleselectmap = &title;
  Ref<MenuUIController> m(&menu);
  // In a box 1064 wide the button's middle is at x = -496, so it ends at -464; the unlock offer
  // that shares this row is placed to start right of that.
  withKey(button(
              box.transform(), "Close", "X", {64, 64},
              [m] {
                if (m) m->HideLevels();
              },
              {-kLevelViewSize.x / 2 + 12, 258}, kGrey),
          "Escape");

  ScrollView* scroll = nullptr;
  Grid& grid = scrollGrid(box.transform(), {0, -24}, kLevelViewSize, kLevelCell, kLevelsPerLine, 8, scroll);

  menu.levelPanel = &levels;
  menu.levelScrollview = scroll;
  menu.levelGrid = &grid;
  // Both are stored as functions, to be called with the grid's transform whenever entries are
  // wanted.
  menu.levelItemTemplate = levelEntry;
  menu.createLevelEntry = createEntry;
  return levels;
}

}  // namespace tumble
