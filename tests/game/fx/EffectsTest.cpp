// The effects manager: every effect from its template at its place for its lifetime in game
// seconds, the bleeding stream, the wipe at a new run, one manager per scene; the effect files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"
#include "../kits/KitWorld.h"

namespace tumble::test {
namespace {

// Counts over the effect and its children, as an effect may spread its emitters over several
// systems.
int liveParticles(SceneObject& effect) {
  int n = 0;
  for (ParticleSystem* ps : effect.getComponentsInChildren<ParticleSystem>()) n += static_cast<int>(ps->particleCount());
  return n;
}

TEST(Effects, EachEffectShowsItsTemplateWhereAskedAndLastsItsGameTime) {
  struct Case {
    const char* name;
    SceneObject* (GameParticlesManager::*show)(const Vec3&);
    float lifetime;
  };
  const Case cases[] = {
      {"DustParticle", &GameParticlesManager::showDustParticle, 2},
      {"GearParticle", &GameParticlesManager::showGearParticle, 1},
      {"MeteorParticle", &GameParticlesManager::showMeteorParticle, 1.5f},
      {"ExplodeParticle", &GameParticlesManager::showExplodeParticle, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, so the list of live effects below holds this one effect and
    // nothing from the case before.
    KitWorld w;
    // Ref tests false once its object is destroyed, which is how the end of an effect is seen
    // here. A plain pointer would be left dangling.
    Ref<SceneObject> e = (w.particles->*c.show)({3, 4, 0});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name(), c.name);
    EXPECT_EQ(e->transform().position(), Vec3(3, 4, 0));
    EXPECT_GT(liveParticles(*e), 3) << "it throws something out at once";
    ASSERT_EQ(w.particles->instantiatedPaticles.size(), 1u);
    // Looks 0.05 s before and 0.05 s after the end: the meteor's 1.5 s are checked at 1.45 and
    // 1.55.
    w.seconds(c.lifetime - 0.05f);
    EXPECT_TRUE(e);
    w.seconds(0.1f);
    EXPECT_FALSE(e);
    EXPECT_TRUE(w.particles->instantiatedPaticles.empty());
  }
}

TEST(Effects, BloodOnAHitUsesTheDollsTemplateUnderTheGivenParentForThreeSeconds) {
  KitWorld w;
  Transform& parent = SceneObject::create("Holder").transform();
  // The arguments after the template are place, rotation, parent and lifetime in seconds.
  Ref<SceneObject> e = w.particles->showParticle(w.doll().bloodTemplate, {1, 2, 0}, {0, 0, 30}, &parent, 3);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->transform().parent(), &parent);
  EXPECT_NEAR(e->transform().eulerAngles().z, 30, 1e-3f);
  EXPECT_GT(liveParticles(*e), 3);
  w.seconds(2.95f);
  EXPECT_TRUE(e);
  w.seconds(0.1f);
  EXPECT_FALSE(e);
  // An unknown template gives null and enters nothing in the list, so a missing effect doesn't
  // stop the game.
  EXPECT_EQ(w.particles->showParticle("NoSuchEffect", {}, {}, nullptr, 1), nullptr);
  EXPECT_TRUE(w.particles->instantiatedPaticles.empty());
}

TEST(Effects, BloodAndGritComeToRestOnTheTerrainUnderThemNotBelowIt) {
  KitWorld w(KitLevel::Space);
  SceneObject& ground = SceneObject::create("Slab");
  ground.setLayer(layers::kGround);
  ground.transform().setPosition({0, -3, 0});  // its top at y = 2
  ground.addComponent<BoxCollider>(Vec3{40, 10, 4});
  struct Case {
    std::string name;
    float lifetime;
  };
  for (const Case& c : {Case{w.doll().bloodTemplate, 3}, Case{"DustParticle", 2}, Case{"GearParticle", 1}}) {
    SCOPED_TRACE(c.name);
    // The effect starts exactly at the height of the slab's top, so a particle that falls at all
    // has to be stopped by the ground.
    Ref<SceneObject> e = w.particles->showParticle(c.name, {1, 2, 0}, {}, nullptr, c.lifetime);
    ASSERT_TRUE(e);
    float lowest = 1e9f;
    // At 60 frames a second, 50 frames are 0.83 s, less than the gear effect's 1 s, so e still
    // exists whenever it is used. The lowest point is taken over all frames, as a particle could
    // sink and come back.
    for (int f = 0; f < 50; ++f) {
      w.engine.runFrames(1);
      for (ParticleSystem* ps : e->getComponentsInChildren<ParticleSystem>())
        for (auto& p : ps->particles()) lowest = std::min(lowest, p.position.y);
    }
    EXPECT_GE(lowest, 2 - 1e-3f) << "a particle fell into the ground";
  }
  // With no ground under it an effect falls freely.
  Ref<SceneObject> free = w.particles->showParticle(w.doll().bloodTemplate, {100, 2, 0}, {}, nullptr, 3);
  w.engine.runFrames(30);
  float lowest = 1e9f;
  for (ParticleSystem* ps : free->getComponentsInChildren<ParticleSystem>())
    for (auto& p : ps->particles()) lowest = std::min(lowest, p.position.y);
  EXPECT_LT(lowest, 1.5f);
}

TEST(Effects, StrikesRightBesideAFreshDustCloudRaiseNoWallOfDust) {
  KitWorld w;
  ASSERT_TRUE(w.particles->showDustParticle({0, 0, 0}));
  w.engine.runFrames(2);
  // Refused means null: the cloud from two frames ago is only half a unit away. Both distance and
  // time count, as the same spot is accepted again after kDustGap.
  EXPECT_FALSE(w.particles->showDustParticle({0.5f, 0, 0})) << "beside a cloud that has just begun";
  EXPECT_TRUE(w.particles->showDustParticle({3, 0, 0})) << "further along the slide";
  w.seconds(GameParticlesManager::kDustGap);
  EXPECT_TRUE(w.particles->showDustParticle({0.5f, 0, 0})) << "once the first cloud is under way";
  // The refused cloud was not entered, and the first is still alive, since kDustGap is shorter
  // than a cloud's 2 s.
  EXPECT_EQ(w.particles->instantiatedPaticles.size(), 3u);
  w.particles->ResetParticles();
  EXPECT_TRUE(w.particles->showDustParticle({3, 0, 0})) << "a new run starts with no clouds to space from";
}

TEST(Effects, LifetimesRunInGameTimeLongerInSlowMotionAndNotAtAllWhilePaused) {
  KitWorld w;
  w.time->slowTime(100);
  Ref<SceneObject> dust = w.particles->showDustParticle({});
  // 234 frames are 3.9 real seconds, or 1.95 s of game time at half speed. The 12 frames after
  // that bring it to 2.05 s, past the cloud's 2 s.
  w.engine.runFrames(int(3.9f * 60));
  EXPECT_TRUE(dust) << "a 2 s cloud at half speed lasts 4 real seconds";
  w.engine.runFrames(int(0.2f * 60));
  EXPECT_FALSE(dust);

  w.time->normalTime();
  Ref<SceneObject> gear = w.particles->showGearParticle({});
  // Five seconds would outlast the gear effect's one second several times over if paused time
  // counted.
  Time::setTimeScale(0);
  w.seconds(5);
  EXPECT_TRUE(gear);
  EXPECT_GT(liveParticles(*gear), 0) << "the particles stand still too";
  Time::setTimeScale(1);
  // Almost the full second is still needed after the pause, so none of it was used up before.
  w.seconds(1.05f);
  EXPECT_FALSE(gear);
}

struct SpurtLog {
  std::vector<float> times;
  std::vector<Vec3> positions, eulers;
};

/// A counting stand-in for the doll's spurt template.
void addSpurtTemplate(Engine& engine, SpurtLog& log) {
  // The lambda keeps a reference to log, so log must live for as long as spurts can be created.
  // The spurt is an empty object, which makes its count and times independent of particles.
  engine.templates().add("Spurt", {}, [&log](const nlohmann::json&, Transform* parent) -> SceneObject& {
    log.times.push_back(Time::time());
    return SceneObject::create("Spurt", parent);
  });
}

TEST(Effects, ATornLimbBleeds76SpurtsFourHundredthsApartFromWhereItsPartBleeds) {
  KitWorld w;
  // Frames of 5 ms against gaps of 40 ms. A spurt can start only on a frame, so a gap may be off
  // by one frame, which the 0.0051 below allows; frames at 60 a second would blur it by 17 ms.
  w.engine.setFixedFrameTime(1.0 / 200);  // frames finer than the spurt interval
  SpurtLog log;
  addSpurtTemplate(w.engine, log);
  DollPart& chest = w.part("Chest");
  // Turned so that the rotation check below can't pass with a spurt that kept a rotation of zero.
  chest.transform().setLocalEulerAngles({0, 0, 20});
  ASSERT_TRUE(chest.bloodPoint) << "the doll's parts each have a blood point";
  w.particles->showTearParticle("Spurt", &chest, chest.bloodPoint.get());
  ASSERT_EQ(log.times.size(), 1u) << "the first spurt comes at once";
  // Taken before any frame runs, while the list holds just this spurt and the chest hasn't moved
  // away from it.
  Ref<SceneObject> first = w.particles->instantiatedPaticles.front();
  EXPECT_LT(Vec3::distance(first->transform().position(), chest.bloodPoint->transform().position()), 1e-4f);
  EXPECT_NEAR(first->transform().eulerAngles().z, chest.transform().eulerAngles().z, 1e-3f);
  // 76 spurts have 75 gaps of 0.04 s, so the last comes at about 3 s and ends a second later. The
  // 800 frames make up those 4 s.
  w.engine.runFrames(200 * 4);
  ASSERT_EQ(log.times.size(), 76u);
  for (size_t i = 1; i < log.times.size(); ++i) EXPECT_NEAR(log.times[i] - log.times[i - 1], 0.04f, 0.0051f);
  EXPECT_TRUE(w.particles->instantiatedPaticles.empty()) << "each spurt lasted a second";
}

TEST(Effects, ANewRunRemovesEveryEffectAndStopsEveryStream) {
  KitWorld w;
  SpurtLog log;
  addSpurtTemplate(w.engine, log);
  // It would burn for 5 s, so when it is gone after half a second, the new run removed it.
  Ref<SceneObject> blast = w.particles->showExplodeParticle({});
  w.particles->showTearParticle("Spurt", &w.part("Hip"), w.part("Hip").bloodPoint.get());
  w.seconds(0.5f);
  size_t spurts = log.times.size();
  // About 13 spurts are due in half a second; more than 5 proves that the stream was running
  // before it is stopped.
  ASSERT_GT(spurts, 5u);
  w.gc->startNewGame();
  EXPECT_TRUE(w.particles->instantiatedPaticles.empty());
  // The list is empty at once, but the object itself is checked after a frame, when its
  // destruction has been carried out.
  w.engine.runFrames(1);
  EXPECT_FALSE(blast) << "the explosion still burning is gone";
  // A stream still running would add about 25 spurts in this second.
  w.seconds(1);
  EXPECT_EQ(log.times.size(), spurts) << "the stream stopped";
}

TEST(Effects, ASecondManagerInTheSceneRemovesItselfAndEffectsGoToTheFirst) {
  KitWorld w;
  // The Ref watches the component, which is gone after one frame. The manager that was there first
  // stays the one that callers reach.
  Ref<GameParticlesManager> second = &SceneObject::create("More Particles").addComponent<GameParticlesManager>();
  w.engine.runFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(GameParticlesManager::instance(), w.particles);
  EXPECT_EQ(GameParticlesManager::inScene(), w.particles);
}

TEST(EffectFiles, EveryEffectOfTheGameReadsCleanly) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(kContent) + "/effects")) {
    ContentProblems problems;
    EXPECT_TRUE(readEffectFile(entry.path(), problems)) << entry.path();
    for (auto& p : problems) ADD_FAILURE() << p.text();
    ++files;
  }
  // Without a lower limit an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(files, 6);
}

TEST(EffectFiles, ABrokenEffectNamesTheFileThePlaceAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* path;
    const char* problem;
  };
  // The path leads to the innermost faulty value, as with "red" at index 1 of its list, but a bad
  // burst is reported as a whole pair. A misspelt "emiters" shows up as the missing "emitters".
  const Case cases[] = {
      {R"({"emitters": []})", "/emitters", "at least one emitter"},
      {R"({"emitters": [{"colour": "#fff"}]})", "/emitters/0/colour", "unknown key"},
      {R"({"emitters": [{"color": ["#ff0000", "red"]}]})", "/emitters/0/color/1", "expected a colour"},
      {R"({"emitters": [{"bursts": [[0, -3]]}]})", "/emitters/0/bursts/0", "count"},
      {R"({"emitters": [{"lifetime": [2, 1]}]})", "/emitters/0/lifetime", "low <= high"},
      {R"({"emitters": [{"spread": 400}]})", "/emitters/0/spread", "from 0 to 360"},
      {R"({"emiters": []})", "/emitters", "missing"},
      {R"({"emitters": [)", "/", "not valid JSON"},
  };
  std::filesystem::path file = std::filesystem::temp_directory_path() / "fxkits_broken_effect.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The stream is unnamed and closes at the end of the statement, so the text is on disk before
    // it is read. Opening it again empties the file of the previous case.
    std::ofstream(file) << c.text;
    ContentProblems problems;
    EXPECT_FALSE(readEffectFile(file, problems));
    bool found = false;
    // All problems are searched, since one fault may be reported in more than one way. The file is
    // named under "effects/" even though it lies in the temporary folder.
    for (auto& p : problems)
      found = found || (p.file == "effects/fxkits_broken_effect.json" && p.path == c.path &&
                        p.problem.find(c.problem) != std::string::npos);
    // front() must not be called on an empty list, hence the separate words for that case.
    EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem") : problems.front().text());
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tumble::test
