// The menu's showcase: a silent doll on a random vehicle, launched at four times normal speed.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollPart.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/MenuScene.h"
#include "game/vehicles/PhysicVisualMenu.h"
#include "game/vehicles/Vehicle.h"
#include "tests/game/StandInClips.h"

namespace tumble::test {

TEST(PhysicVisualMenu, ADollRidesARandomVehicleAtFourTimesSpeed) {
  // Seed 1 draws the bicycle, 2 the missile, 4 the old car with its engine.
  int engines = 0;
  for (uint64_t seed : {1u, 2u, 4u}) {
    log::setStderr(false);
    Random::ui().setSeed(seed);
    Engine engine;
    // Clips for the engine and the doll to play, so a sound that starts can be heard here.
    addStandInClips(engine.resources());
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerMenuScene(engine);
    engine.scenes().load(kMenuScene);
    engine.runFrames(2);
    auto* menu = engine.scenes().findObjectOfType<PhysicVisualMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->spawnableVehicleTemplates.size(), 11u);
    ASSERT_TRUE(menu->doll && menu->vehicle);
    Vehicle& v = *menu->vehicle;
    Doll& d = *menu->doll;
    EXPECT_EQ(v.object().parent(), &menu->object());
    EXPECT_FALSE(v.allowSound);
    EXPECT_FALSE(d.allowSound);
    auto nothingPlays = [&] {
      for (AudioSource* a : menu->object().getComponentsInChildren<AudioSource>(true))
        if (a->isPlaying()) return false;
      return true;
    };
    engines += v.engineAudio ? 1 : 0;
    EXPECT_TRUE(nothingPlays()) << "the showcase is silent: no engine, no scream";
    EXPECT_FALSE(d.pushStart->activeSelf()) << "a rider shows no push marker";
    EXPECT_EQ(d.savedPrefix, v.prefix);
    EXPECT_EQ(d.anima->currentState(), v.prefix + "0");
    EXPECT_EQ(Time::timeScale(), 1) << "not yet launched";
    engine.runFrames(6);
    EXPECT_EQ(Time::timeScale(), 4) << "launched 0.1 s after the start";
    EXPECT_FALSE(d.getPart("Hip").rigidbody->isKinematic());
    engine.runFrames(60);
    EXPECT_TRUE(nothingPlays()) << "and stays silent in flight";
    Time::setTimeScale(1);
    log::setStderr(true);
  }
  EXPECT_GE(engines, 1) << "a showcase with an engine to keep quiet";
}

}  // namespace tumble::test
