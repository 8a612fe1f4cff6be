#include "game/scenes/GameplayHud.h"

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameController.h"
#include "game/ui/CountLabel.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/IngameUIController.h"
#include "game/ui/JumpButton.h"
#include "game/ui/PowerBar.h"

namespace tumble {

namespace {

const Color kInk = Color::fromHex("#ffffff");
const Color kShadowInk = Color::fromHex("#1d2633");
const Color kGold = Color::fromHex("#ffd24a");

SceneObject& node(const std::string& name, Transform& parent, Vec2 at = {}) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  return o;
}

/// A node that groups widgets and passes the screen's rectangle on to their anchors.
SceneObject& group(const std::string& name, Transform& parent) {
  SceneObject& o = node(name, parent);
  o.addComponent<Widget>().stretch();
  return o;
}

UISprite& panel(SceneObject& o, const char* sprite, Vec2 size, Color tint = Color::white()) {
  auto& s = o.addComponent<UISprite>();
  s.setSprite(sprite);
  s.type = SpriteType::Sliced;
  s.size = size;
  s.color = tint;
  return s;
}

Label& text(Transform& parent, const std::string& name, const std::string& t, Vec2 at, int size,
            Color color = kInk, TextAlign align = TextAlign::Center, Vec2 pivot = {0.5f, 0.5f}) {
  auto& l = node(name, parent, at).addComponent<Label>();
  l.setText(t);
  l.fontSize = size;
  l.color = color;
  l.alignment = align;
  l.pivot = pivot;
  return l;
}

/// A rounded button with a caption; `anchor` ties it to a screen edge or corner.
SceneObject& button(Transform& parent, const std::string& name, const std::string& caption, Vec2 size,
                    std::function<void()> onClick, Vec2 anchor, Vec2 offset, const char* sprite = "ui_button") {
  SceneObject& o = node(name, parent);
  UISprite& bg = panel(o, sprite, size);
  bg.anchorTo(anchor, offset);
  o.addComponent<UICollider>();
  auto& b = o.addComponent<UIButton>();
  b.onClick.addListener(std::move(onClick));
  text(o.transform(), "Caption", caption, {0, 0}, static_cast<int>(size.y * 0.42f));
  return o;
}

SceneObject& hidden(SceneObject& o) {
  o.setActive(false);
  return o;
}

struct Built {
  PowerBar* bar;
  EndgameUIController* endgame;
  SceneObject *simulating, *pause, *endPanel, *propGroup, *runGroup, *buttonGrid;
  Label *score, *best;
};

void buildPowerBar(Transform& hud, GameController& gc, Built& b) {
  Ref<GameController> g(&gc);
  SceneObject& barRoot = group("PowerBar", hud);
  b.bar = &barRoot.addComponent<PowerBar>();

  SceneObject& dismount = group("Dismount", barRoot.transform());
  UISprite& track = panel(node("Track", dismount.transform()), "ui_track", {420, 40});
  track.anchorTo({0.5f, 0}, {0, 70});
  SceneObject& fillObject = node("Fill", track.object().transform());
  UISprite& fill = fillObject.addComponent<UISprite>();
  fill.setSprite("ui_bar");
  fill.type = SpriteType::Filled;
  fill.fillDirection = FillDirection::Horizontal;
  fill.size = {404, 26};
  fill.color = Color::fromHex("#ff8a3d");
  fill.setFillAmount(0);
  text(track.object().transform(), "Hint", "POWER", {0, 38}, 20, kInk);
  b.bar->imageSprite = &fill;

  SceneObject& launch = node("Launch", dismount.transform());
  UISprite& launchBg = panel(launch, "hud_go", {170, 84});
  launchBg.anchorTo({0.5f, 0}, {330, 74});
  launch.addComponent<UICollider>();
  auto& jump = launch.addComponent<JumpButton>();
  jump.powerBar = b.bar;
  text(launch.transform(), "Caption", "GO!", {0, 0}, 40);

  SceneObject& ready = button(barRoot.transform(), "Ready", "Ready", {200, 72}, [g] {
    if (g) g->readySimulate();
  }, {0.5f, 0}, {0, 70});
  SceneObject& reset = button(barRoot.transform(), "Reset", "Restart", {200, 72}, [g] {
    if (g) g->resetSimulate();
  }, {0.5f, 0}, {0, 70}, "ui_button");
  b.bar->dismount = &dismount;
  b.bar->ready = &ready;
  b.bar->reset = &reset;
}

void buildEndScreen(Transform& rootT, GameController& gc, Built& b) {
  Ref<GameController> g(&gc);
  SceneObject& end = hidden(node("Endgame", rootT));
  panel(end, "ui_panel", {560, 520});
  b.endPanel = &end;
  b.endgame = &end.addComponent<EndgameUIController>();
  Transform& t = end.transform();
  text(t, "Title", "RUN OVER", {0, 215}, 40, kGold);
  const char* names[] = {"Damage", "Air time", "Flips", "Broken bones", "Vehicle", "Dismember", "Coins"};
  Ref<Label>* slots[] = {&b.endgame->damage, &b.endgame->air,       &b.endgame->flip, &b.endgame->bone,
                         &b.endgame->vehicle, &b.endgame->dismember, &b.endgame->coin};
  for (int i = 0; i < 7; ++i) {
    float y = 150 - i * 44.0f;
    text(t, std::string(names[i]) + " Name", names[i], {-220, y}, 26, i == 6 ? kGold : kInk, TextAlign::Left, {0, 0.5f});
    *slots[i] = &text(t, std::string(names[i]) + " Value", "0", {220, y}, 28, i == 6 ? kGold : kInk,
                      TextAlign::Right, {1, 0.5f});
  }
  SceneObject& best = hidden(node("NewBest", t, {0, -165}));
  text(best.transform(), "Text", "NEW BEST!", {0, 0}, 30, Color::fromHex("#ff5a8a"));
  b.endgame->newBestMark = &best;
  button(t, "Again", "Again", {200, 70}, [g] {
    if (g) g->ClickResetSimulate();
  }, {0.5f, 0}, {-115, 50});
  button(t, "Menu", "Menu", {200, 70}, [g] {
    if (g) g->toMenu();
  }, {0.5f, 0}, {115, 50}, "ui_button_off");
}

void buildPause(Transform& rootT, GameController& gc, Built& b) {
  Ref<GameController> g(&gc);
  SceneObject& pause = hidden(node("Pause", rootT));
  panel(pause, "ui_panel", {420, 400});
  text(pause.transform(), "Title", "PAUSED", {0, 150}, 40, kGold);
  auto call = [g](void (GameController::*op)()) {
    return [g, op] {
      if (g) (g.get()->*op)();
    };
  };
  button(pause.transform(), "Resume", "Resume", {280, 66}, call(&GameController::resumeGame), {0.5f, 0.5f}, {0, 60});
  button(pause.transform(), "Restart", "Restart", {280, 66}, [g] {
    if (!g) return;
    g->resumeGame();
    g->ClickResetSimulate();
  }, {0.5f, 0.5f}, {0, -20});
  button(pause.transform(), "Levels", "Levels", {280, 66}, call(&GameController::toLevels), {0.5f, 0.5f}, {0, -100},
         "ui_button_off");
  button(pause.transform(), "MainMenu", "Main menu", {280, 66}, call(&GameController::toMenu), {0.5f, 0.5f},
         {0, -180}, "ui_button_off");
  b.pause = &pause;
}

}  // namespace

void buildGameplayHud(GameController& gc) {
  Ref<GameController> g(&gc);
  SceneObject& root = SceneObject::create("UI Root");
  root.addComponent<UIRoot>();
  Transform& rootT = root.transform();
  Built b{};

  SceneObject& hud = group("Simulating", rootT);
  b.simulating = &hud;
  Transform& hudT = hud.transform();
  Label& score = text(hudT, "Score", "0", {0, 0}, 54, kInk, TextAlign::Left, {0, 1});
  score.anchorTo({0, 1}, {30, -20});
  Label& best = text(hudT, "Best", "0", {0, 0}, 26, kGold, TextAlign::Left, {0, 1});
  best.anchorTo({0, 1}, {32, -104});
  text(best.object().transform(), "Caption", "BEST", {0, 4}, 18, kGold, TextAlign::Left, {0, 0});
  b.score = &score;
  b.best = &best;
  button(hudT, "PauseButton", "II", {76, 76}, [g] {
    if (g) g->pauseGame();
  }, {1, 1}, {-58, -58});

  SceneObject& buttons = group("ButtonGrid", hudT);
  b.buttonGrid = &buttons;
  SceneObject& props = button(buttons.transform(), "PropsButton", "Props", {170, 66}, [g] {
    if (g) g->selectProps();
  }, {0, 0}, {105, 60});
  SceneObject& propGroup = hidden(group("PropGroup", hudT));
  button(propGroup.transform(), "ClearProps", "Clear", {170, 66}, [g] {
    if (g) g->ClearProps();
  }, {0, 0}, {105, 60}, "ui_button_off");
  b.propGroup = &propGroup;
  SceneObject& runGroup = hidden(group("RunGroup", hudT));
  SceneObject& eject = hidden(button(runGroup.transform(), "EjectButton", "Eject", {170, 66}, [g] {
    if (g) g->Eject();
  }, {0, 0}, {105, 60}));
  SceneObject& useKit = hidden(button(runGroup.transform(), "UseKitButton", "Use kit", {170, 66}, [g] {
    if (g) g->UseKit();
  }, {0, 0}, {290, 60}));
  b.runGroup = &runGroup;
  buildPowerBar(hudT, gc, b);

  SceneObject& countObject = hidden(node("CountLabel", rootT, {0, 120}));
  CountLabel& count = countObject.addComponent<CountLabel>();
  count.label = &text(countObject.transform(), "Text", "", {0, 0}, 120, kGold);
  auto& pop = countObject.addComponent<TweenScale>();
  pop.from = {1.8f, 1.8f, 1};
  pop.to = {1, 1, 1};
  pop.duration = 0.3f;
  pop.ease = UIEase::EaseOut;
  count.tween = &pop;

  buildPause(rootT, gc, b);
  buildEndScreen(rootT, gc, b);

  SceneObject& rate = hidden(node("RateDialog", rootT));
  panel(rate, "ui_panel", {520, 300});
  text(rate.transform(), "Question", "Enjoying Tumble? Rate it!", {0, 80}, 30);
  button(rate.transform(), "RateNow", "Rate now", {150, 62}, [g] { if (g) g->RateNow(); }, {0.5f, 0.5f}, {-165, -50});
  button(rate.transform(), "Later", "Later", {150, 62}, [g] { if (g) g->RateLater(); }, {0.5f, 0.5f}, {0, -50},
         "ui_button_off");
  button(rate.transform(), "Never", "Never", {150, 62}, [g] { if (g) g->NeverRate(); }, {0.5f, 0.5f}, {165, -50},
         "ui_button_off");

  auto& ui = root.addComponent<IngameUIController>();
  ui.pBar = b.bar;
  ui.simulating = b.simulating;
  ui.pause = b.pause;
  ui.endgame = b.endPanel;
  ui.endgameController = b.endgame;
  ui.groupBottomPropPlacing = b.propGroup;
  ui.groupBottomSimulating = b.runGroup;
  ui.buttonGrid = b.buttonGrid;
  ui.lbScore = b.score;
  ui.lbBest = b.best;

  gc.UIs = &root;
  gc.propsButton = &props;
  gc.ejectButton = &eject;
  gc.useKitButton = &useKit;
  gc.lbCount = &count;
  gc.rateDialog = &rate;
}

}  // namespace tumble
