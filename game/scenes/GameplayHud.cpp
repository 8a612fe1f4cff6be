/*
 * Builds the in-game HUD as one object tree and links it to the run's controller. Small builders
 * each make one part, hand their captions to the language component, and leave the objects needed
 * later in a local struct of pointers. Their order matters: the hints and the offer under the prop
 * group read what earlier builders stored. At the end the UI controller gets the groups, grids and
 * score labels, and the game controller gets the buttons, count, mission and rating prompt.
 * Presses travel the other way, through callbacks that call the game controller or its shop.
 */
#include "game/scenes/GameplayHud.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweens.h"
#include "game/core/InRun.h"
#include "game/run/GameController.h"
#include "game/scenes/GameplayScreens.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/RewardOffers.h"
#include "game/ui/CountLabel.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/IngameMultilang.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/IngameUIController.h"
#include "game/ui/JumpButton.h"
#include "game/ui/OnboardingHints.h"
#include "game/ui/PanelMission.h"
#include "game/ui/PoseName.h"
#include "game/ui/PowerBar.h"
#include "game/ui/RatePrompt.h"
#include "game/ui/ScorePopups.h"

namespace tumble {

using namespace hud;

namespace {

/// A call of one of the controller's operations that does nothing once the controller is gone.
auto call(GameController& gc, void (GameController::*op)()) {
  Ref<GameController> g(&gc);
  return [g, op] {
    if (g) (g.get()->*op)();
  };
}

/// A press of one of the in-game shop's list buttons. The shop is built after the HUD, so it is
/// found on the controller at the press.
auto openList(GameController& gc, void (IngameShopUI::*op)()) {
  Ref<GameController> g(&gc);
  return [g, op] {
    if (g && g->ingameShopUI) (g->ingameShopUI.get()->*op)();
  };
}

constexpr Vec2 kSideButton{156, 62};
constexpr float kSideStep = 72;

// Lives for one call of buildGameplayHud and owns nothing. A field is null until its builder has
// run, so a builder that reads one must come after the one that sets it.
struct Hud {
  SceneObject* simulating = nullptr;
  SceneObject* propGroup = nullptr;
  SceneObject* runGroup = nullptr;
  SceneObject* props = nullptr;
  SceneObject* eject = nullptr;
  SceneObject* useKit = nullptr;
  Grid* buttonGrid = nullptr;
  Grid* simulatingGrid = nullptr;
  Label* score = nullptr;
  Label* best = nullptr;
  PowerBar* bar = nullptr;
  SceneObject* launchSpot = nullptr;
};

void buildScoreChip(Transform& hudT, IngameMultilang& texts, Hud& h) {
  SceneObject& chip = node("ScoreChip", hudT);
  UISprite& bg = panel(chip, "hud_chip", {300, 124});
  bg.pivot = {0, 1};
  bg.anchorTo({0, 1}, {20, -20});
  Transform& t = chip.transform();
  texts.lbScore = &text(t, "ScoreCaption", "", {20, -14}, 20, kDimInk, TextAlign::Left, {0, 1});
  h.score = &text(t, "Score", "0", {20, -36}, 46, kInk, TextAlign::Left, {0, 1});
  // The caption and the figure differ in font size, so both take the middle of their height as
  // pivot to share the line at -102. The figure's pivot is its right edge, 20 short of the chip's
  // 300, so a longer number grows to the left.
  texts.lbBest = &text(t, "BestCaption", "", {20, -102}, 20, kGold, TextAlign::Left, {0, 0.5f});
  h.best = &text(t, "Best", "0", {280, -102}, 24, kGold, TextAlign::Right, {1, 0.5f});
}

void buildPauseButton(Transform& hudT, GameController& gc) {
  SceneObject& b = withKey(anchoredButton(hudT, "PauseButton", "", {76, 76}, call(gc, &GameController::pauseGame),
                                          {1, 1}, {-58, -58}, kGrey),
                           "Escape");
  for (float x : {-10.0f, 10.0f}) {
    UISprite& bar = node("Bar", b.transform(), {x, 0}).addComponent<UISprite>();
    bar.setSprite("ui_bar");
    bar.size = {10, 34};
  }
}

/// The pose arrows: a chip wider than the buttons above it (its left edge in line with theirs), the
/// previous and next arrows at its ends around the caption "Pose" and the name of the pose shown.
SceneObject& buildPoseArrows(Transform& parent, GameController& gc, IngameMultilang& texts) {
  // The grid moves the cell, and the chip keeps its own shift inside it. The chip is 156 + 92 =
  // 248 wide and shifted right by 46, so its left edge is at 46 - 124 = -78, just where a button
  // 156 wide has its own.
  SceneObject& cell = node("PoseArrows", parent);
  constexpr Vec2 kChip{kSideButton.x + 92, kSideButton.y};
  SceneObject& pose = node("Chip", cell.transform(), {(kChip.x - kSideButton.x) / 2, 0});
  panel(pose, "hud_chip", kChip);
  texts.lbPose = &text(pose.transform(), "Caption", "", {0, 15}, 15, kDimInk);
  Label& name = text(pose.transform(), "PoseName", "", {0, -9}, 20, kInk);
  name.object().addComponent<PoseName>();
  // 248 / 2 - 28 = 96: an arrow 44 wide then ends at 118, which is 6 short of the chip's edge.
  const float arrowX = kChip.x / 2 - 28;
  for (int side : {-1, 1}) {
    SceneObject& arrow = button(pose.transform(), side < 0 ? "PrevPose" : "NextPose", "", {44, 50},
                                call(gc, side < 0 ? &GameController::prevPose : &GameController::nextPose),
                                {side * arrowX, 0}, kBlue);
    UISprite& icon = node("Arrow", arrow.transform()).addComponent<UISprite>();
    icon.setSprite("hud_arrow");
    icon.size = {18, 22};
    // The picture points right, so the previous arrow mirrors it; only the icon is flipped, not
    // the button.
    if (side < 0) icon.transform().setLocalScale({-1, 1, 1});
  }
  return cell;
}

/// Up the left edge before the launch: the pose arrows at the bottom, then props, kit, vehicle and
/// doll. The grid skips the props button on a level without placers.
void buildItemButtons(Transform& hudT, GameController& gc, IngameMultilang& texts, Hud& h) {
  SceneObject& column = node("ButtonGrid", hudT);
  // Half a button is added because the cells are centred on the column: 20 + 78 = 98 puts the
  // buttons' left edge 20 from the screen's.
  column.addComponent<Widget>().anchorTo({0, 0}, {20 + kSideButton.x / 2, 52});
  Grid& grid = column.addComponent<Grid>();
  grid.arrangement = Grid::Arrangement::Vertical;
  grid.cellHeight = -kSideStep;  // upwards from the bottom cell
  h.buttonGrid = &grid;
  Transform& t = column.transform();
  Label* caption = nullptr;
  buildPoseArrows(t, gc, texts);
  // Each button call overwrites caption, so it is copied into texts before the next one is made.
  // The order of creation is the order upwards in the grid.
  h.props = &button(t, "PropsButton", "", kSideButton, call(gc, &GameController::selectProps), {}, kOrange, &caption);
  texts.lbProps = caption;
  button(t, "KitButton", "", kSideButton, openList(gc, &IngameShopUI::selectKits), {}, kBlue, &caption);
  texts.lbKit = caption;
  button(t, "VehicleButton", "", kSideButton, openList(gc, &IngameShopUI::selectVehicles), {}, kBlue, &caption);
  texts.lbVehicle = caption;
  button(t, "DollButton", "", kSideButton, openList(gc, &IngameShopUI::selectDolls), {}, kBlue, &caption);
  texts.lbDoll = caption;
}

void buildPropAndRunGroups(Transform& hudT, GameController& gc, IngameMultilang& texts, Hud& h) {
  Label* caption = nullptr;
  // Both groups start hidden and use the same corner as the item column's lowest cell, so they
  // would overlap it, and each other, if shown together.
  SceneObject& propGroup = hidden(group("PropGroup", hudT));
  anchoredButton(propGroup.transform(), "ClearProps", "", kSideButton, call(gc, &GameController::ClearProps),
                 {0, 0}, {20 + kSideButton.x / 2, 52}, kGrey, &caption);
  texts.lbClearProp = caption;
  h.propGroup = &propGroup;

  SceneObject& runGroup = hidden(group("RunGroup", hudT));
  SceneObject& row = node("SimulatingGrid", runGroup.transform());
  row.addComponent<Widget>().anchorTo({0, 0}, {20 + kSideButton.x / 2, 52});
  Grid& grid = row.addComponent<Grid>();
  grid.cellWidth = kSideButton.x + 14;
  h.simulatingGrid = &grid;
  // Eject and the kit button are hidden one by one as well as by their group, so showing the group
  // alone brings up neither.
  h.eject = &hidden(button(row.transform(), "EjectButton", "", kSideButton, call(gc, &GameController::Eject), {},
                           kOrange, &caption));
  texts.lbeject = caption;
  h.useKit = &hidden(button(row.transform(), "UseKitButton", "", kSideButton, call(gc, &GameController::UseKit),
                            {}, kOrange, &caption));
  texts.lbusekit = caption;
  h.runGroup = &runGroup;
}

void buildPowerBar(Transform& hudT, GameController& gc, IngameMultilang& texts, Hud& h) {
  SceneObject& barRoot = group("PowerBar", hudT);
  h.bar = &barRoot.addComponent<PowerBar>();

  SceneObject& dismount = group("Dismount", barRoot.transform());
  UISprite& track = panel(node("Track", dismount.transform()), "hud_track", {440, 44});
  // Track and launch button form one row at the bottom: the track runs from -280 to 160 and the
  // button, 190 wide around 270, from 175 to 365, leaving 15 between them.
  track.anchorTo({0.5f, 0}, {-60, 64});
  UISprite& fill = node("Fill", track.object().transform()).addComponent<UISprite>();
  fill.setSprite("hud_bar_fill");
  fill.type = SpriteType::Filled;
  fill.fillDirection = FillDirection::Horizontal;
  fill.size = {420, 26};
  fill.setFillAmount(0);
  texts.add(&text(track.object().transform(), "Hint", "", {0, 40}, 20, kDimInk), "power");
  h.bar->imageSprite = &fill;

  SceneObject& launch = node("Launch", dismount.transform());
  UISprite& launchBg = panel(launch, "hud_go", {190, 84});
  launchBg.anchorTo({0.5f, 0}, {270, 66});
  launch.addComponent<UICollider>();
  launch.addComponent<JumpButton>().powerBar = h.bar;
  withKey(launch, "Space");
  texts.lbDismount = &text(launch.transform(), "Caption", "", {0, 2}, 34);

  Label* caption = nullptr;
  // Ready and Reset have the same place, and the launch row crosses it, so just one of the three
  // can be in view at a time without overlap; PowerBar gets all three below.
  SceneObject& ready = anchoredButton(barRoot.transform(), "Ready", "", {220, 76},
                                      call(gc, &GameController::readySimulate), {0.5f, 0}, {0, 66}, kGreen, &caption);
  texts.lbReady = caption;
  SceneObject& reset = anchoredButton(barRoot.transform(), "Reset", "", {220, 76},
                                      call(gc, &GameController::resetSimulate), {0.5f, 0}, {0, 66}, kBlue, &caption);
  texts.lbReset = caption;
  h.bar->dismount = &dismount;
  h.bar->ready = &ready;
  h.bar->reset = &reset;
  // Under Dismount, so the hint goes out of view with the launch row. Its height of 122 is the
  // button's middle at 66, half the button's height of 84, and 14 more.
  h.launchSpot = &node("LaunchHintSpot", dismount.transform());
  // Over the launch button, its pointer on the button's top edge.
  h.launchSpot->addComponent<Widget>().anchorTo({0.5f, 0}, {270, 66 + 42 + 14});
}

/// A hint bubble: a pointer whose tip is the object's origin, so placing the object places the
/// point it shows, and a light card beside it with the text (the hints fit the card to the text).
SceneObject& hintBubble(Transform& parent, const std::string& name, bool pointsRight, Label** textOut) {
  SceneObject& hint = hidden(node(name, parent));
  UISprite& tail = node("Pointer", hint.transform()).addComponent<UISprite>();
  tail.setSprite("hud_hint_tail");
  tail.size = {18, 26};
  // The picture points right and is 18 long, so moving it 9 left puts its tip at the origin. For a
  // hint from above it is turned by -90 degrees to point down and moved 9 up instead.
  tail.transform().setLocalPosition(pointsRight ? Vec3{-9, 0, 0} : Vec3{0, 9, 0});
  if (!pointsRight) tail.transform().setLocalRotation(Quat::fromZ(-90));
  UISprite& card = panel(node("Card", hint.transform()), "hud_hint", {320, 60});
  Label& l = text(card.object().transform(), "Text", "", {}, 21, kDark);
  l.overflow = LabelOverflow::Wrap;
  l.size = {300, 30};
  *textOut = &l;
  return hint;
}

void buildOnboardingHints(Transform& hudT, Hud& h) {
  SceneObject& holder = node("Hints", hudT);
  holder.addComponent<Widget>().size = {0, 0};
  auto& hints = holder.addComponent<OnboardingHints>();
  hints.powerBar = h.bar;
  Label* l = nullptr;
  // The pointer l serves both bubbles, so the first text is stored before the second call
  // overwrites it.
  hints.launchHint = &hintBubble(h.launchSpot->transform(), "LaunchHint", false, &l);
  hints.launchText = l;
  hints.pushHint = &hintBubble(holder.transform(), "PushHint", true, &l);
  hints.pushText = l;
}

CountLabel& buildCountLabel(Transform& rootT) {
  SceneObject& countObject = hidden(node("CountLabel", rootT, {0, 110}));
  CountLabel& count = countObject.addComponent<CountLabel>();
  // A dark copy just below the figure keeps it readable over a bright sky.
  count.shadow = &text(countObject.transform(), "Shadow", "", {4, -6}, 140, Color{0, 0, 0, 0.45f});
  count.label = &text(countObject.transform(), "Text", "", {0, 0}, 140, kGold);
  auto& pop = countObject.addComponent<TweenScale>();
  // The tween sits on the parent of figure and shadow, so both shrink together from 1.8 times
  // their size to their own in 0.3 seconds.
  pop.from = {1.8f, 1.8f, 1};
  pop.to = {1, 1, 1};
  pop.duration = 0.3f;
  pop.ease = Ease::OutQuad;
  count.tween = &pop;
  return count;
}

}  // namespace

// Besides returning the root's transform, it writes into gc, whose buttons, count, prompt and
// mission point into this tree from then on.
Transform& buildGameplayHud(GameController& gc) {
  SceneObject& root = SceneObject::create("UI Root");
  root.addComponent<UIRoot>();
  Transform& rootT = root.transform();
  auto& texts = root.addComponent<IngameMultilang>();
  Hud h;

  SceneObject& hudGroup = group("Simulating", rootT);
  h.simulating = &hudGroup;
  Transform& hudT = hudGroup.transform();
  buildScoreChip(hudT, texts, h);
  buildPauseButton(hudT, gc);
  buildItemButtons(hudT, gc, texts, h);
  buildPropAndRunGroups(hudT, gc, texts, h);
  buildPowerBar(hudT, gc, texts, h);
  // After buildPowerBar, which sets the bar and the launch spot; the launch hint is hung under
  // that spot without a null test.
  buildOnboardingHints(hudT, h);
  addTntOffer(h.propGroup->transform(), rootT);

  // Floating score notes over the doll, under the count and the screens.
  SceneObject& notes = SceneObject::create("ScoreNotes", &rootT);
  notes.addComponent<Widget>().size = {0, 0};
  notes.addComponent<ScorePopups>();
  CountLabel& count = buildCountLabel(rootT);
  // Shown while a replay plays (game/replay's presenter), at the top in the middle.
  Label& replayBadge = text(rootT, "ReplayBadge", "", {}, 34, kGold);
  replayBadge.anchorTo({0.5f, 1}, {0, -48});
  texts.add(&replayBadge, "replaying");
  hidden(replayBadge.object());
  SceneObject& pause = buildPausePanel(rootT, texts);
  EndScreen endScreen = buildEndScreen(rootT, gc, texts);
  EndgameUIController& endgame = endScreen.controller;
  addEndScreenFreeCoins(endScreen.card);
  // Over the end screen's dim layer: the mission shows its progress after a run too.
  PanelMission& mission = buildMissionPanel(rootT);
  RatePrompt& rate = buildRateDialog(rootT, texts);

  auto& ui = root.addComponent<IngameUIController>();
  ui.gameController = &gc;
  ui.pBar = h.bar;
  ui.simulating = h.simulating;
  ui.pause = &pause;
  ui.endgame = &endgame.object();
  ui.endgameController = &endgame;
  ui.groupBottomPropPlacing = h.propGroup;
  ui.groupBottomSimulating = h.runGroup;
  ui.buttonGrid = h.buttonGrid;
  ui.simulatingGrid = h.simulatingGrid;
  ui.lbScore = h.score;
  ui.lbBest = h.best;
  ui.iMultilang = &texts;

  gc.UIs = &root;
  gc.propsButton = h.props;
  gc.ejectButton = h.eject;
  gc.useKitButton = h.useKit;
  gc.lbCount = &count;
  gc.ratePrompt = &rate;
  gc.pMission = &mission;
  if (h.bar) h.bar->gc = &gc;
  // Comes last, when every panel built here is under the root and linked.
  InRun::hand(root, &gc);
  return rootT;
}

}  // namespace tumble
