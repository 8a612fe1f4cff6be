/*
 * Checks the event hub across a change of scene and the way it hands events to listeners. The
 * fixture loads scene "one" and lets one frame pass, so both tests start with a living hub;
 * loading "two" then brings in a rival hub while the first must stay. Listeners register a
 * callback together with an owning component, and that owner's lifetime decides whether the
 * callback still runs after the load. Callbacks write into locals of the test, which the
 * expectations then read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ui/DontDestroyOnLoadThis.h"
#include "game/ui/EventManager.h"

namespace tumble::test {
namespace {

// An empty behaviour that only serves as the owner of a callback, tying the callback to a scene
// object's life.
struct Listener : Behaviour {};

struct EventManagerTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    // Both scenes build the same two objects, so loading "two" makes a second copy of each beside
    // those kept from "one".
    for (const char* name : {"one", "two"})
      engine.scenes().registerScene(name, [](Scene&) {
        SceneObject::create("Hub").addComponent<EventManager>();
        SceneObject::create("Keep").addComponent<DontDestroyOnLoadThis>();
      });
    engine.scenes().load("one");
    engine.runFrames(1);
  }
};

TEST_F(EventManagerTest, ASecondHubInALaterSceneGoesAndTheFirstKeepsItsListeners) {
  EventManager* first = EventManager::instance();
  ASSERT_TRUE(first);
  DontDestroyOnLoadThis* kept = DontDestroyOnLoadThis::survivor();
  std::vector<std::string> heard;
  SceneObject& popup = SceneObject::create("Popup");
  // The popup has to outlive scene "one"; a listener whose scene has ended is skipped, and nothing
  // would be heard below.
  engine.dontDestroyOnLoad(popup);
  first->listenTrigger(popup.addComponent<Listener>(), [&](const std::string& name, int data) {
    heard.push_back(name + ":" + std::to_string(data));
  });
  engine.scenes().load("two");
  engine.runFrames(2);
  EXPECT_EQ(EventManager::instance(), first);
  // The same pointer alone would not prove that the second hub is gone, so the hubs are counted
  // too.
  EXPECT_EQ(engine.scenes().findObjectsOfType<EventManager>(true).size(), 1u);
  EXPECT_EQ(DontDestroyOnLoadThis::survivor(), kept);
  EXPECT_EQ(engine.scenes().findObjectsOfType<DontDestroyOnLoadThis>(true).size(), 1u);
  EventManager::instance()->TriggerEvent("ActivateObject", 0);
  EXPECT_EQ(heard, std::vector<std::string>{"ActivateObject:0"});
}

TEST_F(EventManagerTest, EveryListenerHearsEveryEventOfItsKindAndListenersOfAnEndedSceneAreSkipped) {
  EventManager& hub = *EventManager::instance();
  hub.TipPopup("Tip", "nobody listens", [] {});  // nothing happens
  int persistentTips = 0, sceneTips = 0;
  bool confirmed = false;
  SceneObject& keep = SceneObject::create("Keeper");
  engine.dontDestroyOnLoad(keep);
  // This callback filters by name and the next one does not. After "Tip" and "Other" the counts
  // are therefore 1 and 2.
  hub.listenTipPopup(keep.addComponent<Listener>(),
                     [&](const std::string& name, const std::string& message, const EventManager::TipAction& atc) {
                       if (name != "Tip") return;
                       ++persistentTips;
                       EXPECT_EQ(message, "Watch a video to unlock?");
                       atc();
                     });
  hub.listenTipPopup(SceneObject::create("Local").addComponent<Listener>(),
                     [&](const std::string&, const std::string&, const EventManager::TipAction&) { ++sceneTips; });
  hub.TipPopup("Tip", "Watch a video to unlock?", [&] { confirmed = true; });
  hub.TipPopup("Other", "", [] {});
  EXPECT_EQ(persistentTips, 1);
  EXPECT_EQ(sceneTips, 2) << "each listener decides by the name";
  EXPECT_TRUE(confirmed);
  engine.scenes().load("two");
  engine.runFrames(1);
  // The reference to the hub is still good here because the first hub survives the load. Only the
  // keeper's listener hears this third call, taking its count from 1 to 2.
  hub.TipPopup("Tip", "Watch a video to unlock?", [] {});
  EXPECT_EQ(sceneTips, 2) << "the scene of that listener has ended";
  EXPECT_EQ(persistentTips, 2);

  std::vector<bool> states;
  // The keeper now owns a listener of another event kind as well. Name, flag and object must
  // arrive as they were passed, in the order of the calls.
  hub.listenGameState(keep.addComponent<Listener>(), [&](const std::string& name, bool on, const Ref<SceneObject>& o) {
    EXPECT_EQ(name, "SetGameState");
    EXPECT_EQ(o.get(), &keep);
    states.push_back(on);
  });
  hub.SetGameStatae("SetGameState", true, &keep);
  hub.SetGameStatae("SetGameState", false, &keep);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tumble::test
