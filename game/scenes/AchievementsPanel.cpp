/*
 * Builds the achievements panel from code, hidden, and connects it to the menu. The frame,
 * summary, close button and scrolling grid are made at once, and the parts that change later are
 * handed to the owner through its fields. Rows are not made here: the owner receives buildRow as
 * the function that makes one. addAchievementsPanel() builds the panel first and then hooks up the
 * menu button that shows it.
 */
#include "game/scenes/AchievementsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/AchievementItem.h"
#include "game/data/LanguagePack.h"
#include "game/ui/MenuAchievements.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ModalGate.h"
#include "game/ui/PanelAchievements.h"
#include "game/ui/PanelScale.h"

namespace tumble {

using namespace hud;

namespace {

constexpr Vec2 kBoxSize{1060, 640};
constexpr Vec2 kRowSize{960, 104};
constexpr float kRowPitch = 114;
// 24 wider than a row, which leaves 12 on each side inside the clipping edge. The height shows a
// little under four rows at a pitch of 114, so a cut-off row hints at more below.
constexpr Vec2 kListViewSize{kRowSize.x + 24, 430};
constexpr float kSummaryBarWidth = 820;

/// A bar that grows from its left end: a track of the full width and a fill over it.
UISprite& leftBar(Transform& parent, const std::string& name, Vec2 leftEnd, Vec2 fullSize, const char* track,
                  const char* fill) {
  SceneObject& t = node(name, parent, leftEnd);
  UISprite& trackSprite = panel(t, track, fullSize);
  // Track and fill both pivot on their left edge at the same node, so a change of the fill's width
  // moves only its right end.
  trackSprite.pivot = {0, 0.5f};
  // Starts at zero width, so the bar is empty until the holder of the returned sprite sets its
  // width.
  UISprite& fillSprite = panel(node("Fill", t.transform()), fill, {0, fullSize.y});
  fillSprite.pivot = {0, 0.5f};
  fillSprite.depth = 1;
  return fillSprite;
}

// Positions are relative to the row's centre, so its left edge is at -480 and the text and
// progress bar start at -356. The icon's picture and the texts are left blank for the item to fill
// through the pointers set here.
AchievementItem& buildRow(Transform& grid) {
  SceneObject& o = node("AchievementItem", grid);
  panel(o, "achie_row", kRowSize);
  AchievementItem& item = o.addComponent<AchievementItem>();
  const float left = -kRowSize.x / 2;

  UISprite& icon = node("Icon", o.transform(), {left + 62, 0}).addComponent<UISprite>();
  item.sprIcon = &icon;
  item.lbDesc = &text(o.transform(), "Desc", "", {left + 124, 20}, 26, kInk, TextAlign::Left, {0, 0.5f});
  item.prog = &leftBar(o.transform(), "Progress", {left + 124, -22}, {AchievementItem::kProgressWidth, 16},
                       "achie_track", "achie_bar");

  UISprite& coin = node("Coin", o.transform(), {116, 0}).addComponent<UISprite>();
  coin.setSprite("shop_coin");
  coin.size = {34, 34};
  item.lbPrize = &text(o.transform(), "Prize", "", {142, 0}, 28, kGold, TextAlign::Left, {0, 0.5f});

  // Centred at 360 and 200 wide, the button ends at 460, which leaves 20 to the row's right edge.
  SceneObject& claim = node("Claim", o.transform(), {kRowSize.x / 2 - 120, 0});
  item.achiButton = &panel(claim, AchievementItem::kProgressSprite, {200, 62});
  item.buttonCol = &claim.addComponent<UICollider>();
  Ref<AchievementItem> row(&item);
  Button& button = claim.addComponent<Button>();
  // The state's own picture tells whether it can be claimed; no grey tint over it.
  button.disabledColor = Color::white();
  button.onClick.add([row] {
    if (row) row->TakePrize();
  });
  item.lbButton = &text(claim.transform(), "Caption", "", {0, 2}, 26);
  item.lbButton->depth = 1;
  return item;
}

}  // namespace

// Fills the owner's panel, summary, scroll view and grid fields as it goes, so the owner can't use
// them before this has run. The returned panel is still hidden.
SceneObject& buildAchievementsPanel(Transform& parent, MenuAchievements& owner) {
  SceneObject& panelObject = hidden(group("PanelAchievements", parent));
  markPanel(panelObject);
  dimmer(panelObject.transform());
  SceneObject& box = node("Box", panelObject.transform(), {0, -10});
  panel(box, "ui_panel", kBoxSize);
  addPanelScale(panelObject, box);
  panelObject.addComponent<PanelAchievements>();
  const float top = kBoxSize.y / 2;

  text(box.transform(), "Title", selectedLangpack().text("achievements"), {0, top - 44}, 40, kGold);
  withKey(button(
              box.transform(), "Close", "X", {64, 64},
              closeWithScale(panelObject,
                             [o = owner.handle()] {
                               // The handle is locked at the time of the click, so closing does
                               // nothing to the owner if it has been destroyed by then.
                               if (auto alive = o.lock()) (*alive)->HideAchie();
                             }),
              {-kBoxSize.x / 2 + 52, top - 46}, kGrey),
          "Escape");

  owner.comptetedStats = &text(box.transform(), "Summary", "", {0, top - 100}, 26, kInk);
  owner.completedAmount = &leftBar(box.transform(), "SummaryBar", {-kSummaryBarWidth / 2, top - 136},
                                   {kSummaryBarWidth, 20}, "achie_total_track", "achie_total_bar");

  // The scroll view rests at its parent's origin, where showing the panel puts it back.
  SceneObject& area = node("ScrollArea", box.transform(), {0, -top + kListViewSize.y / 2 + 24});
  SceneObject& view = node("Scroll View", area.transform());
  Panel& clip = view.addComponent<Panel>();
  clip.size = kListViewSize;
  clip.clipping = true;
  view.addComponent<UICollider>();
  owner.scrollViewAchie = &view.addComponent<ScrollView>();
  // Puts the grid's origin at y = 154 in the view. A row cell centred there has its top at 211, 4
  // below the view's upper edge at 215.
  SceneObject& gridObject = node("Grid", view.transform(), {0, kListViewSize.y / 2 - kRowPitch / 2 - 4});
  Grid& grid = gridObject.addComponent<Grid>();
  grid.cellWidth = kRowSize.x;
  // The pitch is 10 more than the row's height, which gives the gap between rows.
  grid.cellHeight = kRowPitch;
  grid.maxPerLine = 1;
  owner.gridAchie = &grid;
  owner.achieItemTemplate = buildRow;
  owner.panelAchie = &panelObject;
  return panelObject;
}

void addAchievementsPanel(MenuUIController& menu) {
  buildAchievementsPanel(menu.panelLayer(), menu);
  SceneObject* open = menu.achievementsButton.get();
  Button* button = open ? open->getComponent<Button>() : nullptr;
  // The panel is already built at this point; without a button only the way to open it is lost,
  // and the menu carries on.
  if (!button) {
    logLine("the menu has no achievements button; its panel can't be opened");
    return;
  }
  Ref<MenuUIController> m(&menu);
  button->onClick.add([m] {
    if (m) m->ShowAchie();
  });
  // Activated last, once the panel exists and the click handler is attached.
  open->setActive(true);
}

}  // namespace tumble
