/*
 * Builds the menu scene and registers it under kMenuScene. buildMenu places the shared singletons
 * and the camera, then the showcase with its ground, vehicles and doll, then the music source,
 * which it passes to buildMenuScreens for the interface on top. Missing showcase scenery or an
 * unloaded catalogue leaves the showcase plainer, but the menu screens are still built.
 */
#include "game/scenes/MenuScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/InstantiateObject.h"
#include "game/core/Shown.h"
#include "game/core/Layers.h"
#include "game/data/Catalogue.h"
#include "game/levels/LevelTemplates.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/Ground.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/SceneSingletons.h"
#include "game/vehicles/PhysicVisualMenu.h"

namespace tumble {

namespace {

constexpr const char* kMenuMusic = "MenuMusic";

// The collider and the sprite take the same size, so what is drawn is what is hit; the white
// sprite is there only to be tinted by `color`.
void groundBox(Transform& parent, Vec2 center, Vec2 size, Color color) {
  SceneObject& o = SceneObject::create("Ground", &parent);
  o.setLayer(layers::kGround);
  o.transform().setLocalPosition(Vec3(center));
  o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4});
  o.addComponent<Ground>();
  auto& sprite = o.addComponent<SpriteRenderer>();
  sprite.setSprite(Engine::current().service<Renderer>().sprites().white());
  sprite.setSize(size);
  sprite.color = color;
}

void buildMenu(Scene&) {
  placeSceneSingletons();
  SceneObject& cameraObject = SceneObject::create("Main Camera");
  cameraObject.transform().setPosition({-62, -13, -10});
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.size = 12;

  // The showcase rides over ground of its own (content/levels/showcase.json): a kicker, a bumper
  // and a slope up to a wall, drawn as a level is. Without it, a plain floor.
  SceneObject& showcase = SceneObject::create("PhysicVisualMenu");
  // The fallback floor is 10 high around y = -21.5, so its top is at -16.5, 3.5 below the camera's
  // middle, and it runs from x = -140 to 60.
  if (!buildShowcaseScenery(&showcase.transform())) {
    Transform& floor = SceneObject::create("Floor", &showcase.transform()).transform();
    groundBox(floor, {-40, -21.5f}, {200, 10}, Color::fromHex("#4a4d52"));
  }
  // The background is optional in the level definition; without one the camera keeps the colour it
  // already has.
  if (auto def = Engine::current().resources().get<const LevelDefinition>(kShowcase, true); def && def->background)
    camera.background = *def->background;

  auto& menu = showcase.addComponent<PhysicVisualMenu>();
  // Only template names are collected here, so no vehicle is created yet. Without a catalogue the
  // list stays empty.
  if (auto catalogue = loadedCatalogue())
    for (const auto& v : catalogue->vehicles) menu.spawnableVehicleTemplates.push_back(v->templateName);
  // The showcase uses the catalogue's first doll. An empty catalogue, a failed creation or an
  // object without a Doll leaves `menu.doll` unassigned here.
  if (auto catalogue = loadedCatalogue(); catalogue && !catalogue->dolls.empty())
    if (SceneObject* d = catalogue->dolls.front()->create())
      if (auto* doll = d->getComponent<Doll>()) {
        d->transform().setParent(&showcase.transform(), false);
        setShown(doll->pushStart, false);  // the showcase doll always rides: no push marker
        menu.doll = doll;
      }

  auto& music = SceneObject::create("MenuMusic").addComponent<AudioSource>();
  music.setClip(Engine::current().resources().get<AudioClip>(kMenuMusic, true));
  music.setLoop(true);
  // The source is set up but not started here; the controller receives it and plays it according
  // to the Sound switch.
  buildMenuScreens(&music);
}

}  // namespace

void registerMenuScene(Engine& engine) { engine.scenes().registerScene(kMenuScene, buildMenu); }

}  // namespace tumble
