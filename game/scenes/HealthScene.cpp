#include "game/scenes/HealthScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/host/Health.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/SceneSingletons.h"
#include "game/ui/LocalizationManager.h"

namespace tumble {

using namespace hud;

namespace {

const Color kCardInk = Color::fromHex("#24553a");

/// The advisory card: a shield over the title and the four lines of advice, on a light card.
SceneObject& buildCard(Transform& root, Health& h) {
  SceneObject& card = node("Advisory", root);
  panel(card, "health_card", {920, 540});
  UISprite& shield = node("Shield", card.transform(), {0, 178}).addComponent<UISprite>();
  shield.setSprite("health_shield");
  shield.sizeToPicture();
  Label& title = text(card.transform(), "Title", "", {0, 88}, 46, kCardInk);
  Label& advice = text(card.transform(), "Advice", "", {0, -70}, 32, kCardInk);
  advice.overflow = LabelOverflow::Wrap;
  advice.size = {820, 40};
  h.texts.emplace_back(&title, "healthtitle");
  h.texts.emplace_back(&advice, "healthadvice");
  return card;
}

void buildHealth(Scene&) {
  placeSceneSingletons();
  SceneObject& cameraObject = SceneObject::create("Main Camera");
  cameraObject.transform().setPosition({0, 0, -10});
  cameraObject.addComponent<Camera>().background = Color::fromHex("#e9f1ea");
  SceneObject& root = SceneObject::create("Health UI Root");
  root.addComponent<UIRoot>();
  Health& h = root.addComponent<Health>();
  h.startLanguage = &LocalizationManager::startLanguage;
  // Hidden until the channel asks for it, so a build that skips it never draws it.
  h.health = &hidden(buildCard(root.transform(), h));
}

}  // namespace

void registerHealthScene(Engine& engine) {
  engine.scenes().registerScene(Health::kScene, buildHealth);
  Health::installStartupHook(engine);
}

}  // namespace tumble
