/*
 * Drives a real Engine frame by frame to check when scenes are replaced, what outlives the change
 * and how singletons follow it. Scenes are registered with a builder under a name, a load asks for
 * one by that name, and the change takes place when a frame runs. That is why a test calls
 * runFrames between a load and the checks on its result. The fixture's journal collects the
 * Recorder calls that show the order of building and teardown.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace tumble::test {
namespace {

// Has no behaviour of its own and serves as a type to count in lookups.
struct Marker : Behaviour {};

struct SceneTest : ::testing::Test {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  void SetUp() override {
    for (const char* name : {"menu", "gameplay"}) {
      // The name is captured by value because the loop variable is gone when the builder runs. The
      // journal is reached through the fixture.
      engine.scenes().registerScene(name, [this, name](Scene&) {
        SceneObject& root = SceneObject::create(std::string(name) + "Root");
        root.setTag("Level");
        root.addComponent<Recorder>(journal, name);
        SceneObject& ui = SceneObject::create("Panel", &root.transform());
        SceneObject::create("Button", &ui.transform()).addComponent<Marker>();
      });
    }
  }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameButKeepsSurvivors) {
  engine.scenes().load("menu");
  engine.runFrames(1);
  ASSERT_EQ(engine.scenes().active().name(), "menu");
  // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
  // plain pointer would dangle.
  Ref<SceneObject> menuRoot(engine.scenes().find("menuRoot"));
  ASSERT_TRUE(menuRoot);
  SceneObject& keeper = SceneObject::create("Keeper");
  engine.dontDestroyOnLoad(keeper);
  Ref<SceneObject> keeperRef(&keeper);

  engine.scenes().load("gameplay");
  EXPECT_TRUE(menuRoot) << "nothing changes before the end of the frame";
  engine.runFrames(1);
  EXPECT_FALSE(menuRoot);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(engine.scenes().active().name(), "gameplay");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "menu.onDestroy"), journal.end());
  EXPECT_NE(engine.scenes().find("gameplayRoot/Panel/Button"), nullptr);
  EXPECT_EQ(engine.scenes().findWithTag("Level"), engine.scenes().find("gameplayRoot"));
  // Both scenes build a Marker, so a count of one also shows that the menu's is gone.
  EXPECT_EQ(engine.scenes().findObjectsOfType<Marker>().size(), 1u);
}

TEST_F(SceneTest, SceneLoadedEventAndStartHookRunAfterTheBuild) {
  std::vector<std::string> seen;
  engine.scenes().sceneLoaded.add([&](Scene& s) { seen.push_back("loaded " + s.name() + " " +
                                                                 std::to_string(journal.size())); });
  // The hook asks for another scene from within the first load. That request is carried out in the
  // second frame, and a hook that ran again there would add a second "hook" to the list.
  engine.scenes().addStartHook([&] { seen.push_back("hook"); engine.scenes().load("gameplay"); });
  engine.scenes().load("menu");
  engine.runFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded menu 2", "hook", "loaded gameplay 10"}))
      << "awake and onEnable of the new scene ran before the event (menu: 2 calls; a frame of 4, teardown of 2; gameplay: 2); the hook runs once";
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenIsDone) {
  int prepared = 0;
  engine.scenes().registerScene(
      "big", [](Scene&) { SceneObject::create("BigRoot"); }, {[&] { ++prepared; }, [&] { ++prepared; }, [&] { ++prepared; }});
  auto load = engine.scenes().loadAsync("big");
  std::vector<float> progress;
  // The cap of ten frames makes a load that never finishes fail the comparison below, where it
  // would otherwise loop for ever.
  while (!load->isDone && progress.size() < 10) {
    engine.runFrames(1);
    progress.push_back(load->progress);
  }
  // Three preparation steps and the build make four equal parts, one done in each frame: 1/4, 2/4,
  // 3/4, 4/4.
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(prepared, 3);
  EXPECT_NE(engine.scenes().find("BigRoot"), nullptr);
}

TEST_F(SceneTest, TheBuilderReadsTheRequestItsLoadCarried) {
  std::vector<std::string> built;
  engine.scenes().registerScene("asked",
                                [&](Scene& scene) {
                                  // Asking for a type other than the one carried gives null, so
                                  // the builder can tell a string, an int and no request apart.
                                  const std::string* asked = scene.request<std::string>();
                                  built.push_back(asked ? *asked : scene.request<int>() ? "an int" : "nothing");
                                },
                                {[] {}});
  engine.scenes().load("asked", std::string("level 3"));
  engine.runFrames(1);
  // Loaded without a request right after one that had it, so "nothing" shows that the earlier text
  // is not kept.
  engine.scenes().load("asked");
  engine.runFrames(1);
  engine.scenes().load("asked", 7);
  engine.runFrames(1);
  auto slow = engine.scenes().loadAsync("asked", std::string("level 5"));
  engine.runFrames(3);
  ASSERT_TRUE(slow->isDone);
  // A direct load wins over one still preparing, with its own request.
  engine.scenes().loadAsync("asked", std::string("dropped"));
  // The extra frames give the overtaken load time to build if it were still alive. "dropped" must
  // not appear in the list.
  engine.scenes().load("asked", std::string("level 9"));
  engine.runFrames(3);
  EXPECT_EQ(built, (std::vector<std::string>{"level 3", "nothing", "an int", "level 5", "level 9"}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  LogCapture log;
  engine.scenes().load("nowhere");
  engine.runFrames(1);
  EXPECT_TRUE(log.contains("'nowhere'"));
}

class Keeper : public Behaviour {
 public:
  bool kept = false;
  // claim returns whether this copy became the recorded one. With Persistent life the winner's
  // object also moves to the persistent scene, so it outlives the next load.
  void awake() override { kept = Singleton<Keeper>::claim(this, SingletonLife::Persistent); }
};

class LocalOne : public Behaviour {
 public:
  void awake() override { Singleton<LocalOne>::claim(this, SingletonLife::Scene); }
};

TEST_F(SceneTest, SingletonFirstCopySurvivesAndALaterCopyDestroysItself) {
  engine.scenes().registerScene("withKeeper", [](Scene&) {
    SceneObject::create("Keeper").addComponent<Keeper>();
    SceneObject::create("Local").addComponent<LocalOne>();
  });
  engine.scenes().load("withKeeper");
  engine.runFrames(1);
  Keeper* first = Singleton<Keeper>::get();
  ASSERT_NE(first, nullptr);
  Ref<LocalOne> firstLocal(Singleton<LocalOne>::get());
  ASSERT_TRUE(firstLocal);
  EXPECT_EQ(first->object().scene(), &engine.scenes().persistent());

  engine.scenes().load("withKeeper");
  // The first frame carries out the load, and by the end of the second the surplus copy must be
  // gone.
  engine.runFrames(2);
  EXPECT_EQ(Singleton<Keeper>::get(), first);
  EXPECT_EQ(engine.scenes().findObjectsOfType<Keeper>().size(), 1u) << "the reloaded copy destroyed itself";
  EXPECT_FALSE(firstLocal) << "a scene singleton dies with its scene";
  EXPECT_NE(Singleton<LocalOne>::get(), nullptr) << "and the new scene's copy records itself";
}

TEST_F(SceneTest, SingletonLookupSearchesTheScenesBeforeACopyHasRecorded) {
  struct Quiet : Behaviour {};
  SceneObject& o = SceneObject::create("Quiet");
  // Switched off before the component is added. Quiet never claims the singleton, so get can find
  // it just by searching, and only when told to include inactive objects.
  o.setActive(false);
  auto& q = o.addComponent<Quiet>();
  EXPECT_EQ(Singleton<Quiet>::get(), nullptr);
  EXPECT_EQ(Singleton<Quiet>::get(true), &q);
}

}  // namespace
}  // namespace tumble::test
