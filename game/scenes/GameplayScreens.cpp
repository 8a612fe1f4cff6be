/*
 * Builds the trees of scene objects for the pause panel, the end screen, the rate dialog and the
 * mission panel, and leaves each panel hidden. Every builder adds its controller component first,
 * then makes the labels and buttons and hands the controller what it has to change later. Captions
 * start empty and are given to the `IngameMultilang`, either with a text key through `add` or by
 * filling one of its label fields. Clicks come back through handlers made by `bind`, or through
 * small lambdas that ask the current replay or clip service.
 */
#include "game/scenes/GameplayScreens.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweens.h"
#include "game/replay/ClipSaver.h"
#include "game/replay/ReplayService.h"
#include "game/run/GameController.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/IngameMultilang.h"
#include "game/ui/ModalGate.h"
#include "game/ui/PanelMission.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PauseUIController.h"
#include "game/ui/RatePrompt.h"

namespace tumble {

using namespace hud;

namespace {

// Turns a member function without arguments into a click handler. The lambda keeps a `Ref` instead
// of the plain reference and tests it at each click, so an empty `Ref` makes the click do nothing.
template <class T>
auto bind(T& target, void (T::*op)()) {
  Ref<T> t(&target);
  return [t, op] {
    if (t) (t.get()->*op)();
  };
}

// Size of the buttons in the end screen's bottom row. The grid's cell width is derived from it,
// 150 + 10 = 160, so neighbours stay 10 units apart if the width changes.
constexpr Vec2 kEndButton{150, 62};

/// An end-screen button whose caption (the pack's text of `titleKey`) sits above a small second
/// line (a price, or "video").
SceneObject& twoLineButton(Transform& parent, const std::string& name, IngameMultilang& texts, const char* titleKey,
                           std::function<void()> onClick, const ButtonLook& look, Label** second) {
  // `button` writes its label here through its last argument, and the lines below depend on that.
  // The caption moves up to 11 and the second line sits at -15, so both fit in the button's 62
  // units of height.
  Label* caption = nullptr;
  SceneObject& b = button(parent, name, "", kEndButton, std::move(onClick), {}, look, &caption);
  caption->fontSize = 21;
  caption->transform().setLocalPosition({0, 11, 0});
  texts.add(caption, titleKey);
  Label& line = text(b.transform(), "Second", "", {0, -15}, 17, kInk);
  // A caller that passes null simply gets no handle to the second line.
  if (second) *second = &line;
  return b;
}

}  // namespace

// The controller has to exist before the buttons, because their handlers bind to it. The object
// returned is the hidden root, which holds the dim layer and the card, so showing it brings up
// both.
SceneObject& buildPausePanel(Transform& root, IngameMultilang& texts) {
  SceneObject& pause = hidden(node("Pause", root));
  markPanel(pause);
  pause.addComponent<Widget>().size = {0, 0};
  pause.addComponent<PausePanel>();
  PauseUIController& buttons = pause.addComponent<PauseUIController>();
  dimmer(pause.transform());
  // Low enough to leave the mission panel under the top edge uncovered.
  SceneObject& card = node("Card", pause.transform(), {0, -44});
  // At the 720-unit design height the card's top is at -44 + 190 = 146. The mission panel's lower
  // edge rests at 360 - 178 = 182, which leaves 36 units between them.
  panel(card, "ui_panel", {420, 380});
  Transform& t = card.transform();
  texts.add(&text(t, "Title", "", {0, 140}, 38, kGold), "paused");
  Label* caption = nullptr;
  // One `caption` variable serves all four buttons, so each label must be stored before the next
  // `button` call overwrites it. The buttons are 60 high and 70 apart, which leaves gaps of 10.
  withKey(button(t, "Resume", "", {300, 60}, bind(buttons, &PauseUIController::Resume), {0, 62}, kGreen, &caption),
          "Escape");
  texts.lbResume = caption;
  button(t, "Restart", "", {300, 60}, bind(buttons, &PauseUIController::Restart), {0, -8}, kBlue, &caption);
  texts.add(caption, "reset");
  button(t, "Levels", "", {300, 60}, bind(buttons, &PauseUIController::ToLevels), {0, -78}, kGrey, &caption);
  texts.lbtolevel = caption;
  button(t, "MainMenu", "", {300, 60}, bind(buttons, &PauseUIController::ToMenu), {0, -148}, kGrey, &caption);
  texts.lbToMenu = caption;
  return pause;
}

// Builds the whole screen once, with the figures at "0" and the follow-up buttons hidden, and
// gives the controller pointers to the labels, buttons, grid and tween. The card is returned as
// well, so that the caller can place more on it.
EndScreen buildEndScreen(Transform& root, GameController& gc, IngameMultilang& texts) {
  SceneObject& end = hidden(node("Endgame", root));
  markPanel(end, PanelKind::Screen);
  end.addComponent<Widget>().size = {0, 0};
  EndgameUIController& ctl = end.addComponent<EndgameUIController>();
  dimmer(end.transform(), 0.45f);
  // Low enough to leave the mission panel under the top edge uncovered (it rests 178 units down).
  SceneObject& card = node("Card", end.transform(), {0, -64});
  // With this height the card's top is at -64 + 240 = 176, just 6 units below the mission panel's
  // resting edge at 182. A taller card, or one set higher, would run into it.
  panel(card, "ui_panel", {640, 480});
  Transform& t = card.transform();

  texts.lbComplete = &text(t, "Title", "", {0, 205}, 36, kGold);
  // Clear of the new-best stamp tilted in the top-right corner (its left edge near x = 120).
  texts.lbComplete->maxWidth = 220;
  // The caption is right-aligned and ends at -40, while the figure is left-aligned and starts at
  // -28. The two grow away from each other, so the 12-unit gap holds for a total of any length and
  // a caption in any language.
  texts.add(&text(t, "TotalCaption", "", {-40, 163}, 22, kDimInk, TextAlign::Right, {1, 0.5f}), "total");
  ctl.lbTotal = &text(t, "Total", "0", {-28, 163}, 28, kInk, TextAlign::Left, {0, 0.5f});

  // Six figures on alternating rows, then the coins.
  Ref<Label>* values[] = {&ctl.damage, &ctl.air, &ctl.flip, &ctl.bone, &ctl.vehicle, &ctl.dismember};
  // `values`, `names` and `rows` are parallel: the same index in each means the same row, so
  // reorder or extend them together. The first two hold the addresses of `Ref` fields, which lets
  // the loop fill those fields directly.
  Ref<Label>* names[] = {&texts.lbdamage, &texts.lbair, &texts.lbflip, &texts.lbbone, &texts.lbvehicle, &texts.lbdis};
  const char* rows[] = {"Damage", "Air time", "Flips", "Broken bones", "Vehicle wrecked", "Dismember"};
  for (int i = 0; i < 6; ++i) {
    // Rows run from y = 118 down to 118 - 5 * 36 = -62. The last one ends at -79 and the coin row
    // begins at -110 + 26 = -84, so a seventh row would not fit without moving the coins.
    float y = 118 - i * 36.0f;
    SceneObject& row = node(std::string(rows[i]) + " Row", t, {0, y});
    if (i % 2 == 0) panel(row, "hud_row", {580, 34});
    *names[i] = &text(row.transform(), "Name", "", {-270, 0}, 22, kDimInk, TextAlign::Left, {0, 0.5f});
    *values[i] = &text(row.transform(), "Value", "0", {270, 0}, 24, kInk, TextAlign::Right, {1, 0.5f});
  }
  SceneObject& coinRow = node("Coins Row", t, {0, -110});
  panel(coinRow, "hud_chip", {580, 52});
  UISprite& coinIcon = node("Icon", coinRow.transform(), {-248, 0}).addComponent<UISprite>();
  coinIcon.setSprite("hud_coin");
  coinIcon.size = {36, 36};
  texts.lbcoins = &text(coinRow.transform(), "Name", "", {-218, 0}, 26, kGold, TextAlign::Left, {0, 0.5f});
  ctl.coin = &text(coinRow.transform(), "Value", "0", {270, 0}, 34, kGold, TextAlign::Right, {1, 0.5f});

  // Tilted in the card's top-right corner, inside its edge.
  SceneObject& best = hidden(node("NewBest", t, {208, 194}));
  // The tilt raises the badge's half-height from 25 to about 37, so its top reaches about 194 + 37
  // = 231, still inside the card's edge at 240.
  best.transform().setLocalRotation(Quat::euler(0, 0, 8));
  panel(best, "hud_badge", {170, 50});
  texts.add(&text(best.transform(), "Text", "", {0, 1}, 24, kInk), "newbest");
  // Alpha runs 0.35 to 1 and back, 0.45 seconds each way, so a full pulse takes 0.9 seconds. The
  // controller is given this tween, not the badge object, as its `highScoreBonus`.
  auto& flash = best.addComponent<TweenAlpha>();
  flash.from = 0.35f;
  flash.to = 1;
  flash.duration = 0.45f;
  flash.style = UITweenStyle::PingPong;
  ctl.highScoreBonus = &flash;

  SceneObject& buttons = node("Buttons", t, {0, -180});
  // The buttons of this row are created without positions of their own, and the grid is handed to
  // the controller along with them. Three buttons span 470 units and four span 630, within the
  // card's 640.
  Grid& grid = buttons.addComponent<Grid>();
  grid.cellWidth = kEndButton.x + 10;
  ctl.grdButton = &grid;
  Transform& bt = buttons.transform();
  Label* caption = nullptr;
  Label* second = nullptr;
  ctl.tomenuButton = &hidden(withKey(
      button(bt, "ToMenu", "", kEndButton, bind(gc, &GameController::toMenu), {}, kGrey, &caption), "Escape"));
  // The pause panel's menu button is lbToMenu; this one is a caption of its own.
  texts.add(caption, "tomenu");
  ctl.replayButton = &hidden(withKey(
      button(bt, "Again", "", kEndButton, bind(gc, &GameController::ClickResetSimulate), {}, kGreen, &caption),
      "Return"));
  // Both fields name the same object, so showing or hiding it through one also changes the other.
  ctl.buttonAgain = ctl.replayButton;
  texts.lbagain = caption;
  ctl.buttonUnlock = &hidden(
      twoLineButton(bt, "Unlock", texts, "unlocklevel", bind(ctl, &EndgameUIController::UnlockLevel), kGreen, &second));
  // `second` is overwritten by each `twoLineButton` call and must be read before the next one.
  // This line goes to the controller because it is a price; the second lines of the two video
  // offers are translated text and go to `texts`.
  ctl.lbLevelPrice = second;
  second->color = kGold;
  ctl.buttonAdsTryMore = &hidden(twoLineButton(bt, "TryMore", texts, "trymore",
                                               bind(ctl, &EndgameUIController::WatchAdTryOnceMore), kOrange, &second));
  texts.add(second, "video", "> ");
  ctl.buttonX2 = &hidden(
      twoLineButton(bt, "DoubleCoins", texts, "doublecoins", bind(ctl, &EndgameUIController::X2Coin), kOrange, &second));
  texts.add(second, "video", "> ");
  // The instant replay sits left of the total, out of the row the offers may fill and under the
  // free-coins offer of the card's corner.
  ctl.instantReplayButton = &hidden(withKey(
      button(t, "InstantReplay", "", {130, 38}, [] { ReplayService::current().replayLastRun(); }, {-228, 160}, kBlue,
             &caption),
      "P"));
  caption->fontSize = 20;
  texts.add(caption, "instantreplay");
  // A function rather than a stored bool: the answer is asked for when the controller calls it,
  // not while the scene is being built and no run has been played yet.
  ctl.instantReplayAvailable = [] { return ReplayService::current().canReplayLastRun(); };
  // Under the card, apart from the row of follow-ups (whose places players know).
  ctl.saveClipButton = &hidden(withKey(
      button(t, "SaveClip", "", {200, 40}, bind(ctl, &EndgameUIController::SaveClip), {0, -268}, kBlue, &caption),
      "C"));
  caption->fontSize = 21;
  texts.add(caption, "saveclip");
  ctl.saveClipAvailable = [] { return ClipSaver::current().canSave(); };
  // The controller reaches the clip saver only through these two functions. The button calls
  // `SaveClip` on the controller, unlike the instant-replay button, which goes straight to its
  // service.
  ctl.saveClip = [] { ClipSaver::current().saveRunShown(); };
  return {ctl, card.transform()};
}

// The prompt component sits on the dialog's own root and also holds that root as `rateDialog`, so
// the returned prompt is enough to reach the hidden object.
RatePrompt& buildRateDialog(Transform& root, IngameMultilang& texts) {
  SceneObject& rate = hidden(node("RateDialog", root));
  markPanel(rate);
  RatePrompt& prompt = rate.addComponent<RatePrompt>();
  prompt.rateDialog = &rate;
  rate.addComponent<Widget>().size = {0, 0};
  dimmer(rate.transform());
  SceneObject& card = node("Card", rate.transform());
  panel(card, "ui_panel", {580, 320});
  Transform& t = card.transform();
  texts.add(&text(t, "Title", "", {0, 112}, 34, kGold), "ratetitle");
  Label& question = text(t, "Question", "", {0, 42}, 24, kInk);
  // The question wraps inside a box of 500 by 60, room for about two lines at size 24. The box
  // ends at 42 - 30 = 12, well above the buttons, whose tops are at -57.
  question.overflow = LabelOverflow::Wrap;
  question.size = {500, 60};
  texts.add(&question, "ratequestion");
  Label* caption = nullptr;
  button(t, "RateNow", "", {164, 62}, bind(prompt, &RatePrompt::RateNow), {-180, -88}, kGreen, &caption);
  texts.add(caption, "ratenow");
  button(t, "Later", "", {164, 62}, bind(prompt, &RatePrompt::RateLater), {0, -88}, kBlue, &caption);
  texts.add(caption, "ratelater");
  button(t, "Never", "", {164, 62}, bind(prompt, &RatePrompt::NeverRate), {180, -88}, kGrey, &caption);
  texts.add(caption, "ratenever");
  return prompt;
}

PanelMission& buildMissionPanel(Transform& root) {
  // The slot follows the top edge; the panel slides within it, from above the edge to just below.
  SceneObject& slot = node("MissionSlot", root);
  // A slot of no size at the middle of the top edge makes that edge y = 0 for the card, whatever
  // the window's height. The card is 96 high, so at y = 80 its lower edge is still 32 units above
  // the screen, and at -130 it is 178 units below the edge.
  slot.addComponent<Widget>().anchorTo({0.5f, 1}, {0, 0});
  slot.getComponent<Widget>()->size = {0, 0};
  SceneObject& card = hidden(node("PanelMission", slot.transform(), {0, 80}));
  panel(card, "hud_card", {600, 96});
  PanelMission& mission = card.addComponent<PanelMission>();
  Transform& t = card.transform();
  SceneObject& tick = hidden(node("Tick", t, {-262, 0}));
  tick.addComponent<UISprite>().setSprite("hud_tick");
  tick.getComponent<UISprite>()->size = {44, 44};
  UISprite& check = node("Check", tick.transform()).addComponent<UISprite>();
  check.setSprite("hud_check");
  check.size = {28, 28};
  // The check mark is a child of the tick's background, so switching this one object shows or
  // hides both.
  mission.tickicon = &tick;
  Label& desc = text(t, "Desc", "", {-228, 16}, 21, Color::fromHex("#2b2b2b"), TextAlign::Left, {0, 0.5f});
  desc.overflow = LabelOverflow::Wrap;
  desc.size = {500, 28};
  mission.lbDesc = &desc;
  mission.lbReward = &text(t, "Reward", "", {-228, -22}, 20, Color::fromHex("#323232"), TextAlign::Left, {0, 0.5f});
  auto& slide = card.addComponent<TweenPosition>();
  slide.from = {0, 80, 0};
  // At the top centre, left of the coin counter and above the end screen's card.
  slide.to = {0, -130, 0};
  slide.duration = 0.45f;
  slide.ease = Ease::OutQuad;
  // Disabled, so that showing the card does not by itself start the slide; the mission panel is
  // given the tween to run.
  slide.setEnabled(false);
  mission.tweener = &slide;
  // Once it has slid in, it stays a moment and slides out again.
  Ref<PanelMission> m(&mission);
  // The direction test lets only a finished slide-in start the way back. Without it, the end of
  // the slide-out would call `TweenBack` again.
  slide.onFinished.add([m] {
    if (m && m->tweener && m->tweener->playingForward()) m->TweenBack();
  });
  return mission;
}

}  // namespace tumble
