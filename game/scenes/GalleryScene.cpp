/*
 * Registers a scene whose builder makes a world of sprites, a particle fountain and a trail, then
 * a UI root with a column of widgets on each side. A controller ties the two halves together: the
 * world builder gives it the trail's head and circle, the scene gives it the status label, and it
 * moves the one each frame and writes screen taps to the other. The grid's tiles write to that
 * same label, so the controller must have it before the right column is built. Button clicks hold
 * Refs to what they change and do nothing once it is gone.
 */
#include "game/scenes/GalleryScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"
#include "game/scenes/HudWidgets.h"

namespace tumble {
namespace {

Color hex(const char* h) { return Color::fromHex(h); }

using hud::node;

UISprite& uiSprite(Transform& parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                   Color color = Color::white(), SpriteType type = SpriteType::Simple) {
  auto& s = node(name, parent, pos).addComponent<UISprite>();
  s.setSprite(sprite);
  s.size = size;
  s.color = color;
  s.type = type;
  return s;
}

// The pivot says which point of the label sits at pos, while align only places the lines of text
// within it; callers that pin a corner give both.
Label& label(Transform& parent, const std::string& name, const std::string& text, Vec2 pos, int fontSize,
             Color color = Color::white(), Vec2 pivot = {0.5f, 0.5f}, TextAlign align = TextAlign::Center) {
  auto& l = node(name, parent, pos).addComponent<Label>();
  l.setText(text);
  l.fontSize = fontSize;
  l.color = color;
  l.pivot = pivot;
  l.alignment = align;
  return l;
}

SpriteRenderer& worldSprite(const std::string& name, const std::string& sprite, Vec2 pos, int order = 0,
                            Color tint = Color::white()) {
  auto& o = SceneObject::create(name);
  o.transform().setPosition({pos.x, pos.y, 0});
  auto& r = o.addComponent<SpriteRenderer>();
  r.setSprite(sprite);
  r.sortingOrder = order;
  r.color = tint;
  return r;
}

/// Moves the trail's head round a circle, and writes where taps on no widget land.
class GalleryController : public Behaviour {
 public:
  Ref<SceneObject> orbiter;
  Vec2 orbitCentre;
  Ref<Label> status;

 protected:
  void onEnable() override {
    // The callback captures this, so it must be taken off again before the controller goes; the id
    // kept here is what onDisable removes it by. A tap's coordinates are cut to whole numbers:
    // 12.8 is written as 12.
    tapListener_ = Engine::current().service<UISystem>().screenTapped.add([this](Vec2 p) {
      if (status)
        status->setText("Screen tapped at " + std::to_string(static_cast<int>(p.x)) + ", " +
                        std::to_string(static_cast<int>(p.y)));
    });
  }
  void onDisable() override {
    // findService with a null test lets the controller be disabled when there is no UI system left
    // to unhook from.
    if (auto* ui = Engine::current().findService<UISystem>()) ui->screenTapped.remove(tapListener_);
  }
  void update() override {
    // Radians at 2.5 a second, so one circle takes about 2.5 seconds (6.28 / 2.5). The place is
    // worked out afresh from the centre each frame and so does not drift.
    angle_ += Time::deltaTime() * 2.5f;
    if (SceneObject* o = orbiter.get())
      o->transform().setPosition({orbitCentre.x + std::cos(angle_) * 0.9f, orbitCentre.y + std::sin(angle_) * 0.9f, 0});
  }

 private:
  float angle_ = 0;
  Event<Vec2>::Id tapListener_ = 0;
};

void buildWorld(GalleryController& controller) {
  auto& cam = SceneObject::create("Main Camera");
  auto& camera = cam.addComponent<Camera>();
  camera.size = 5;
  camera.background = hex("#1e2430");

  // The shapes, three to a row.
  worldSprite("Rectangle", "gallery_rectangle", {-7.8f, 2.9f});
  worldSprite("Rounded", "gallery_rounded", {-6.2f, 2.9f});
  worldSprite("Circle", "gallery_circle", {-4.6f, 2.9f});
  worldSprite("Capsule", "gallery_capsule", {-7.8f, 1.3f});
  worldSprite("Polygon", "gallery_polygon", {-6.2f, 1.3f});
  worldSprite("Outline", "gallery_outline", {-4.6f, 1.3f});
  // Sorting: the later-created square is drawn under the other by its lower order; a half
  // transparent tint; an arrow and its flipped twin.
  worldSprite("Square Front", "gallery_square", {-7.9f, -0.2f}, 2, hex("#3cc8c8"));
  worldSprite("Square Back", "gallery_square", {-7.4f, -0.5f}, 1, hex("#e04890"));
  // Order 3 puts this square over both others, and its 45 percent alpha lets them show through
  // where they overlap.
  worldSprite("Square Ghost", "gallery_square", {-6.9f, -0.2f}, 3, Color(1, 1, 1, 0.45f));
  worldSprite("Arrow", "gallery_arrow", {-5.4f, -0.1f});
  worldSprite("Arrow Flipped", "gallery_arrow", {-4.2f, -0.1f}).flipX = true;

  auto& fountain = SceneObject::create("Fountain");
  fountain.transform().setPosition({-6.6f, -4.3f, 0});
  auto& ps = fountain.addComponent<ParticleSystem>();
  ps.settings.rate = 90;
  ps.settings.lifetimeMin = 1.0f;
  ps.settings.lifetimeMax = 1.6f;
  ps.settings.speedMin = 3.5f;
  ps.settings.speedMax = 5.0f;
  ps.settings.spread = 40;
  ps.settings.gravity = 4;
  ps.settings.startSize = 0.28f;
  ps.settings.endSize = 0.08f;
  ps.settings.startColor = hex("#ffd070");
  ps.settings.endColor = Color(1, 0.3f, 0.2f, 0);
  ps.settings.bursts = {{0, 40}};
  ps.sortingOrder = 5;
  // A fixed seed makes the fountain's random draws repeat from run to run, which keeps screenshots
  // of it comparable.
  ps.seed(7);

  auto& head = SceneObject::create("Trail Head");
  auto& dot = head.addComponent<SpriteRenderer>();
  dot.setSprite(Engine::current().service<Renderer>().sprites().disc());
  dot.setSize(Vec2{0.35f, 0.35f});
  dot.sortingOrder = 6;
  auto& trail = head.addComponent<TrailRenderer>();
  trail.time = 0.6f;
  trail.startWidth = 0.3f;
  trail.startColor = hex("#7ce0ff");
  trail.endColor = Color(0.5f, 0.4f, 1, 0);
  trail.sortingOrder = 4;
  controller.orbiter = &head;
  // With the controller's radius of 0.9 the head stays between x -4.5 and -2.7 and between y -3.9
  // and -2.1.
  controller.orbitCentre = {-3.6f, -3.0f};
}

void buildLeftColumn(Transform& ui) {
  // A sliced panel holding a wrapped label.
  auto& panel = uiSprite(ui, "Text Panel", "ui_panel", {10, 150}, {300, 200}, Color::white(), SpriteType::Sliced);
  // The pivot is the label's upper left corner. On a panel of 300 by 200 with its origin in the
  // middle, (-136, 88) lies 14 in from the left and 12 down from the top; the wrap width of 272
  // then leaves 14 at the right as well.
  auto& wrapped = label(panel.transform(), "Wrapped", "", {-136, 88}, 20, hex("#dfe6ee"), {0, 1}, TextAlign::Left);
  wrapped.overflow = LabelOverflow::Wrap;
  wrapped.size.x = 272;
  wrapped.setText(
      "A label wraps at its width, keeps words whole,\nbreaks at new lines, and wraps Chinese "
      "between characters: 布娃娃被弹射出去，撞上了障碍物。");

  // Buttons: one that lights the lamp, one disabled by its collider.
  auto& press = uiSprite(ui, "Press Button", "ui_button", {-70, -20}, {150, 56}, Color::white(), SpriteType::Sliced);
  auto& pressButton = press.object().addComponent<Button>();
  pressButton.pressedSprite = "ui_button_pressed";
  label(press.transform(), "Label", "Press me", {0, 0}, 22);
  auto& lamp = uiSprite(ui, "Lamp", "ui_dot", {-70, -82}, {30, 30}, hex("#505860"));
  Ref<UISprite> lampRef(&lamp);
  pressButton.onClick.add([lampRef] {
    if (lampRef) lampRef->color = hex("#40e070");
  });
  auto& off = uiSprite(ui, "Disabled Button", "ui_button", {100, -20}, {150, 56}, Color::white(), SpriteType::Sliced);
  auto& offButton = off.object().addComponent<Button>();
  offButton.disabledSprite = "ui_button_off";
  offButton.disabledColor = Color::white();
  offButton.setColliderEnabled(false);
  label(off.transform(), "Label", "Disabled", {0, 0}, 22, hex("#c8ccd2"));

  // A plain tinting button nudges the engine's own slider.
  auto& eb = uiSprite(ui, "Slider Button", "ui_tile", {-70, -150}, {150, 50}, hex("#ffb050"));
  auto& sliderButton = eb.object().addComponent<Button>();
  label(eb.transform(), "Label", "+10 %", {0, 0}, 22, hex("#2a1a00"));
  auto& sliderObj = node("Slider", ui, {100, -150});
  auto& slider = sliderObj.addComponent<UISlider>();
  slider.size = {160, 16};
  uiSprite(sliderObj.transform(), "Track", "ui_track", {0, 0}, {160, 16}, Color::white(), SpriteType::Sliced);
  // The fill is 4 narrower and 6 lower than the track, leaving 2 at each end and 3 above and
  // below.
  slider.fill = &uiSprite(sliderObj.transform(), "Fill", "ui_bar", {0, 0}, {156, 10}, hex("#40c0f0"));
  slider.handle = &uiSprite(sliderObj.transform(), "Handle", "ui_knob", {0, 0}, {28, 28});
  slider.setValue(0.65f);
  Ref<UISlider> sliderRef(&slider);
  sliderButton.onClick.add([sliderRef] {
    // Nothing is limited here: from 0.65 the fourth press asks for 1.05, so keeping the range is
    // left to setValue.
    if (sliderRef) sliderRef->setValue(sliderRef->value() + 0.1f);
  });

  // Filled sprites: a bar at half, a column at three quarters, a pie at five eighths.
  uiSprite(ui, "Bar Track", "ui_bar", {-60, -240}, {180, 24}, hex("#10141a"));
  // Each filled sprite lies over a dark twin of the same size and place, so the part that is not
  // filled shows as an empty track.
  auto& bar = uiSprite(ui, "Bar", "ui_bar", {-60, -240}, {180, 24}, hex("#50d070"), SpriteType::Filled);
  bar.setFillAmount(0.5f);
  uiSprite(ui, "Column Track", "ui_bar", {70, -240}, {28, 80}, hex("#10141a"));
  auto& column = uiSprite(ui, "Column", "ui_bar", {70, -240}, {28, 80}, hex("#f0a040"), SpriteType::Filled);
  column.fillDirection = FillDirection::Vertical;
  column.setFillAmount(0.75f);
  uiSprite(ui, "Pie Track", "ui_dot", {150, -240}, {80, 80}, hex("#10141a"));
  auto& pie = uiSprite(ui, "Pie", "ui_dot", {150, -240}, {80, 80}, hex("#e05070"), SpriteType::Filled);
  pie.fillDirection = FillDirection::Radial360;
  pie.setFillAmount(0.625f);
}

void buildRightColumn(Transform& ui, GalleryController& controller) {
  // A clipped scroll view over a grid of twelve tiles, three to a row.
  uiSprite(ui, "Scroll Frame", "ui_panel", {420, 120}, {380, 320}, Color::white(), SpriteType::Sliced);
  auto& viewObj = node("Scroll View", ui, {420, 120});
  auto& panel = viewObj.addComponent<Panel>();
  // 10 smaller on every side than the frame of 380 by 320, so clipped tiles end short of its edge.
  panel.size = {360, 300};
  panel.clipping = true;
  viewObj.addComponent<UICollider>();
  auto& scroll = viewObj.addComponent<ScrollView>();
  // The first cell's centre: with cells 120 wide the columns fall at -120, 0 and 120. Twelve tiles
  // make four rows of 100, 400 high in a view of 300, so there is something to scroll.
  auto& gridObj = node("Grid", viewObj.transform(), {-120, 100});
  auto& grid = gridObj.addComponent<Grid>();
  grid.cellWidth = 120;
  grid.cellHeight = 100;
  grid.maxPerLine = 3;
  const char* colours[] = {"#e0503c", "#f0902c", "#f2d23c", "#48b868", "#3cc8c8", "#4a8ce8",
                           "#8a60e0", "#e060b0", "#a0a8b0", "#70d0a0", "#d0a070", "#6080c0"};
  // Copied by value into every tile's click: an empty Ref here would leave the tiles silent for
  // good, even if the controller got its label later.
  Ref<Label> status = controller.status;
  for (int i = 0; i < 12; ++i) {
    auto& tile =
        uiSprite(gridObj.transform(), "Tile " + std::to_string(i + 1), "ui_tile", {}, {100, 80}, hex(colours[i]));
    auto& b = tile.object().addComponent<Button>();
    label(tile.transform(), "Label", std::to_string(i + 1), {0, 0}, 30, hex("#1a1a1a"));
    b.onClick.add([status, i] {
      if (status) status->setText("Tile " + std::to_string(i + 1) + " tapped");
    });
  }
  // Done once after the loop, as the tiles are made without a place of their own; the view goes
  // back to its start only after they have their cells.
  grid.reposition();
  scroll.resetPosition();

  // Tweens: a turning star, a pulsing dot, a fading square, a gliding dot.
  auto& star = uiSprite(ui, "Star", "gallery_star", {290, -130}, {80, 74});
  auto& turn = star.object().addComponent<TweenRotation>();
  turn.to = {0, 0, -360};
  turn.duration = 4;
  turn.style = UITweenStyle::Loop;
  auto& pulse = uiSprite(ui, "Pulse", "ui_dot", {390, -130}, {60, 60}, hex("#60d0ff"));
  auto& grow = pulse.object().addComponent<TweenScale>();
  grow.from = {0.7f, 0.7f, 1};
  grow.to = {1.15f, 1.15f, 1};
  grow.duration = 0.8f;
  grow.style = UITweenStyle::PingPong;
  grow.ease = Ease::InOutQuad;
  auto& fade = uiSprite(ui, "Fade", "ui_tile", {490, -130}, {70, 60}, hex("#f0f0f0"));
  auto& alpha = fade.object().addComponent<TweenAlpha>();
  alpha.from = 1;
  alpha.to = 0.15f;
  alpha.duration = 1.5f;
  alpha.style = UITweenStyle::PingPong;
  auto& image = node("Image", ui, {580, -130}).addComponent<UIImage>();
  image.setSprite("ui_tile");
  image.setOverrideSprite("gallery_circle");
  image.size = {60, 60};
  auto& glider = uiSprite(ui, "Glider", "ui_dot", {290, -210}, {24, 24}, hex("#ffd84a"));
  auto& glide = glider.object().addComponent<TweenPosition>();
  // The same point the sprite is built at, so it does not jump when the tween sets in after its
  // quarter second delay.
  glide.from = {290, -210, 0};
  glide.to = {580, -210, 0};
  glide.duration = 2;
  glide.delay = 0.25f;
  glide.style = UITweenStyle::PingPong;
  glide.ease = Ease::InOutQuad;
  // Of the four tweens here only this one asks to ignore the time scale, so it keeps gliding when
  // game time is slowed or stopped.
  glide.ignoreTimeScale = true;
}

}  // namespace

void registerGalleryScene(Engine& engine) {
  engine.scenes().registerScene("gallery", [](Scene&) {
    auto& root = SceneObject::create("Gallery");
    auto& controller = root.addComponent<GalleryController>();
    buildWorld(controller);

    auto& uiObj = SceneObject::create("UI Root");
    uiObj.addComponent<UIRoot>();
    Transform& ui = uiObj.transform();
    auto& title = label(ui, "Title", "Tumble: drawing and UI gallery", {}, 32, Color::white(), {0, 1}, TextAlign::Left);
    // Pivot and anchor are both the upper left corner, so the text grows right and down from a
    // point 24 in and 16 below the screen's corner.
    title.anchorTo({0, 1}, {24, -16});
    auto& chinese = label(ui, "Chinese", "中文：布娃娃画廊，你好！", {}, 26, hex("#ffd84a"), {0, 1}, TextAlign::Left);
    chinese.anchorTo({0, 1}, {24, -58});
    auto& status = label(ui, "Status", "Tap anywhere", {}, 20, hex("#9fb0c4"), {1, 0}, TextAlign::Right);
    status.anchorTo({1, 0}, {-20, 16});
    controller.status = &status;
    buildLeftColumn(ui);
    buildRightColumn(ui, controller);
  });
}

}  // namespace tumble
