/*
 * Drives the game controller through its run states on a small hand-made stage and checks the
 * rules it keeps without the real gameplay scene. The fixture builds a catalogue, registers bare
 * templates for its level, vehicles and kit, creates the singletons and then the controller, and
 * runs one frame so that each test begins with a spawned level. Tests call the controller's public
 * methods directly, step frames where time or deferred destruction matters, and read the outcome
 * from its state, the recorded state changes, the count label and the saved achievement records.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameFlowData.h"
#include "game/data/LevelRequest.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameTimeManager.h"
#include "game/kits/Kit.h"
#include "game/levels/Level.h"
#include "game/ragdoll/Doll.h"
#include "game/run/GameController.h"
#include "game/ui/CountLabel.h"
#include "game/vehicles/Vehicle.h"

namespace tumble::test {
namespace {

// A catalogue of a level, two vehicles of different kinds and a kit; the vehicles and the kit are
// bare objects, enough for the controller's own rules.
const char* kCatalogue = R"({
  "startLevel": 0,
  "levels": [{"levelID": 0, "price": 0, "name": {"en": "Flat", "zh": "平地"}, "template": "flat"}],
  "dolls": [{"id": 0, "price": 0, "name": {"en": "Dummy", "zh": "假人"}, "template": "noDoll"}],
  "vehicles": [{"id": 0, "price": 10, "name": {"en": "Cart", "zh": "车"}, "template": "cart"},
               {"id": 3, "price": 10, "name": {"en": "Sled", "zh": "雪橇"}, "template": "sled"}],
  "kits": [{"id": 0, "price": 10, "name": {"en": "Kit", "zh": "装备"}, "template": "kit"}],
  "props": [],
  "achievements": []
})";

// Each test gets a fresh engine and a controller already in PREGAME_READY. The catalogue's doll
// template is never registered here, so a test that needs a doll makes one and assigns it to
// currentDoll.
struct GameControllerTest : ::testing::Test {
  Engine engine;
  std::shared_ptr<const Catalogue> catalogue;
  // Not owned: it points at a component of an object made in SetUp.
  GameController* gc = nullptr;
  // Every state the controller announces, in order, including the one raised by its first frame.
  std::vector<GAMESTATE> events;

  void SetUp() override {
    log::setStderr(false);
    ContentProblems problems;
    catalogue = readCatalogue(nlohmann::json::parse(kCatalogue), "test.json", problems);
    ASSERT_TRUE(catalogue) << (problems.empty() ? "" : problems[0].text());
    // The two spawn points differ in every coordinate but z, so a vehicle put at the wrong one
    // shows in its position.
    engine.templates().add("flat", {}, [](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& root = SceneObject::create("Flat", parent);
      Level& level = root.addComponent<Level>();
      SceneObject& vs = SceneObject::create("VehicleSpawn", &root.transform());
      vs.transform().setLocalPosition({5, 2, 0});
      SceneObject& ns = SceneObject::create("NoVehicleSpawn", &root.transform());
      ns.transform().setLocalPosition({-5, 1, 0});
      level.vehicleSpawn = &vs;
      level.noVehicleSpawn = &ns;
      return root;
    });
    for (auto [name, prefix] : {std::pair{"cart", "Cart"}, std::pair{"sled", "Sled"}}) {
      std::string p = prefix;
      // The prefix is captured by value as a string, because the registered function is called
      // long after this loop's variables are gone.
      engine.templates().add(name, {}, [p](const nlohmann::json&, Transform* parent) -> SceneObject& {
        SceneObject& o = SceneObject::create("V", parent);
        o.addComponent<Vehicle>().prefix = p;
        return o;
      });
    }
    engine.templates().add("kit", {}, [](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& o = SceneObject::create("K", parent);
      o.addComponent<Kit>().useCount = 2;
      return o;
    });
    SceneObject::create("GameFlowData").addComponent<GameFlowData>(catalogue);
    SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    GameTimeManager& timeManager = SceneObject::create("Time").addComponent<GameTimeManager>();
    SceneObject& label = SceneObject::create("Count");
    // Hidden from the start, so a test that finds the label active knows the count showed it.
    label.setActive(false);
    CountLabel& count = label.addComponent<CountLabel>();
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    // As the scene's builder does, the controller is handed the level to play: the start level.
    gc->levelRequest = LevelRequest{*catalogue->findLevel(catalogue->startLevel)};
    timeManager.run = gc;
    gc->lbCount = &count;
    // Subscribed before the first frame runs; any later and the opening PREGAME_READY would be
    // missed.
    gc->OnStateChange.add([this](GAMESTATE s) { events.push_back(s); });
    engine.runFrames(1);  // start: level, first run
  }
  void TearDown() override { log::setStderr(true); }
  CountLabel& label() { return *gc->lbCount; }
};

TEST_F(GameControllerTest, TheFirstFrameSpawnsTheLevelAndEntersPregameReadyOnce) {
  ASSERT_TRUE(gc->currentLevel);
  EXPECT_EQ(gc->State(), GAMESTATE::PREGAME_READY);
  EXPECT_EQ(events, (std::vector<GAMESTATE>{GAMESTATE::PREGAME_READY}));
  gc->readySimulate();
  EXPECT_EQ(events.size(), 1u) << "a transition to the state already held raises nothing";
  gc->selectProps();
  gc->selectProps();
  EXPECT_EQ(events, (std::vector<GAMESTATE>{GAMESTATE::PREGAME_READY, GAMESTATE::PREGAME_PROPS}));
}

TEST_F(GameControllerTest, ASecondControllerDestroysItself) {
  // Held through a Ref, which turns false once the component is destroyed; a plain pointer could
  // not be tested after that.
  Ref<GameController> second(&SceneObject::create("Another").addComponent<GameController>());
  engine.runFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(GameController::instance(), gc);
}

TEST_F(GameControllerTest, TheCountShowsNothingForASecondThenThreeTwoOneAndEndsAfterFourSeconds) {
  gc->startSimulate(0.5f);
  gc->startCountEndGame();
  EXPECT_TRUE(label().object().activeSelf());
  // Only changes of text are recorded. The first entry is the blank label of frame 1, so the
  // digits sit at indices 1 to 3.
  std::vector<std::pair<int, std::string>> seen;  // frame, text
  // Four seconds at 60 frames each are 240 frames; the bound of 250 leaves a little room and still
  // stops a count that never ends.
  for (int frame = 1; frame <= 250 && gc->State() != GAMESTATE::POSTGAME; ++frame) {
    gc->startCountEndGame();  // called every step by a resting doll: it must not restart the count
    engine.runFrames(1);
    if (seen.empty() || seen.back().second != label().text()) seen.emplace_back(frame, label().text());
  }
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], (std::pair<int, std::string>{60, "3"}));
  EXPECT_EQ(seen[2], (std::pair<int, std::string>{120, "2"}));
  EXPECT_EQ(seen[3], (std::pair<int, std::string>{180, "1"}));
  EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
  EXPECT_FALSE(label().object().activeSelf());
  EXPECT_EQ(label().replays(), 3);
  EXPECT_TRUE(gc->counting) << "a completed count stays counting until the next restart";
}

TEST_F(GameControllerTest, AnInterruptedCountHidesTheLabelAndTheNextStartsAfresh) {
  gc->startSimulate(1);
  gc->startCountEndGame();
  // 90 frames are 1.5 s: past the blank first second and inside the one that shows 3.
  engine.runFrames(90);
  EXPECT_EQ(label().text(), "3");
  gc->stopCountEndgame();
  EXPECT_FALSE(label().object().activeSelf());
  gc->startCountEndGame();
  engine.runFrames(30);
  EXPECT_EQ(label().text(), "") << "a new count again shows nothing for its first second";
  gc->ClickResetSimulate();  // a restart during the count stops it
  EXPECT_FALSE(gc->counting);
  EXPECT_FALSE(label().object().activeSelf());
  // Five seconds, longer than a whole count, so a count that had survived the restart would have
  // ended the run by now.
  engine.runFrames(300);
  EXPECT_EQ(gc->State(), GAMESTATE::PREGAME_READY);
}

TEST_F(GameControllerTest, TheLimitDuringACountEndsTheRunOnce) {
  gc->startSimulate(1);
  gc->startCountEndGame();
  engine.runFrames(30);
  int runsBefore = GameFlowData::instance()->simulateCount;
  gc->stopCountEndgame();  // what the doll does when its 90 s are up
  gc->endGame();
  // Far more frames than the interrupted count had left, so a leftover count would end the run a
  // second time and raise simulateCount by 2.
  engine.runFrames(400);
  EXPECT_EQ(GameFlowData::instance()->simulateCount, runsBefore + 1);
  EXPECT_EQ(gc->State(), GAMESTATE::POSTGAME);
}

TEST_F(GameControllerTest, PauseFreezesTimeAndResumeReturnsToTheStateBeforeAtNormalSpeed) {
  // Pausing from PREGAME_PROPS rather than the opening state shows that resuming restores the
  // earlier state instead of falling back to PREGAME_READY.
  gc->selectProps();
  gc->pauseGame();
  EXPECT_EQ(gc->State(), GAMESTATE::PAUSE);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  gc->resumeGame();
  EXPECT_EQ(gc->State(), GAMESTATE::PREGAME_PROPS);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameControllerTest, GetTemplateFindsTheFirstEntryOfTheId) {
  const auto& pool = GameFlowData::instance()->vehiclePool;
  // Id 3 stands at index 1, so a lookup that took the id for an index would fail here.
  EXPECT_EQ(GameController::getTemplate(pool, 3), pool[1]);
  EXPECT_EQ(GameController::getTemplate(pool, 5), nullptr);
}

TEST_F(GameControllerTest, VehiclesKitsAndThePoseIndexFollowTheReplacementRules) {
  gc->createVehicle(0);
  Ref<Vehicle> first = gc->currentVehicle;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object().name(), "Vehicle");
  EXPECT_EQ(first->transform().position(), (Vec3{5, 2, 0})) << "the vehicle stands at the vehicle spawn";
  gc->lastSelectedPose = 2;
  gc->createVehicle(0);
  EXPECT_EQ(gc->lastSelectedPose, 2) << "re-creating the same vehicle keeps the pose";
  engine.runFrames(1);
  EXPECT_FALSE(first) << "the old vehicle is gone at the end of the frame";
  gc->createVehicle(3);
  EXPECT_EQ(gc->lastSelectedPose, 0) << "another vehicle starts at its first pose";
  gc->createVehicle(-1);
  // Destruction waits for the end of the frame, so currentVehicle may be empty or still name the
  // old vehicle, provided that one is already marked for destruction.
  EXPECT_FALSE(gc->currentVehicle.get() && !gc->currentVehicle->isDestroyRequested());
  EXPECT_EQ(gc->lastVehicleID, -1);

  gc->createKit(0);
  Ref<Kit> kit = gc->currentKit;
  gc->createKit(0);
  EXPECT_NE(gc->currentKit.get(), kit.get()) << "every createKit replaces the kit, also for the same id";
  gc->createKit(-1);
  // Stricter than for the vehicle: the kit reference has to be empty at once, with no frame run in
  // between.
  EXPECT_FALSE(gc->currentKit);
}

TEST_F(GameControllerTest, UseKitWithoutAKitLeavesTheButtonAsItIs) {
  SceneObject& button = SceneObject::create("UseKit");
  gc->useKitButton = &button;
  gc->createKit(-1);
  gc->startSimulate(0.5f);
  // Both visibilities are tried, since a call that always hid or always showed the button would
  // pass one of them.
  for (bool shown : {true, false}) {
    button.setActive(shown);
    gc->UseKit();
    EXPECT_EQ(button.activeSelf(), shown);
  }
  EXPECT_FALSE(gc->currentKit);
}

TEST_F(GameControllerTest, TheEndOfARunFeedsAchievementsZeroToSixWithItsFigures) {
  GameFlowData& flow = *GameFlowData::instance();
  // The target of a million is out of reach for these figures, so the records keep 0 after the
  // colon and show the bare progress.
  for (int id = 0; id <= 7; ++id) flow.achievementPool.emplace_back(id, 1'000'000, 0, "feed" + std::to_string(id));
  // Its target is 3, exactly the number of broken parts below, so this definition completes while
  // the other one of id 2 does not.
  flow.achievementPool.emplace_back(2, 3, 0, "bonesFinished");  // a second definition of id 2
  Doll& doll = SceneObject::create("Doll").addComponent<Doll>();
  doll.listBreakPart = {"LeftArm", "Head", "RightKnee"};
  doll.listTearedPart = {"LeftHand", "RightFoot"};
  doll.TotalAirTime = 6.5f;     // rounds to the even 6
  doll.TotalFlipCount = 4.97f;  // truncates to 4
  Vehicle& vehicle = SceneObject::create("Car").addComponent<Vehicle>();
  vehicle.totalBreaks = 5;
  gc->currentDoll = &doll;
  gc->currentVehicle = &vehicle;
  gc->startSimulate(1);
  gc->score.totalScore = 12345;
  int feeds = 0;
  // Added after the run has started, so only feeds raised by endGame are counted: one for each id
  // from 0 to 6, and one for id 7 through the coins.
  flow.achievementsUpdated.add([&] { ++feeds; });
  gc->endGame();

  // The fallback text tells a record that was never written from one that holds zero.
  auto record = [](const std::string& key) { return Prefs::shared().getString(key, "<absent>"); };
  EXPECT_EQ(record("feed0"), "1:0") << "one run";
  EXPECT_EQ(record("feed1"), "12345:0") << "the total score";
  EXPECT_EQ(record("feed2"), "3:0") << "bones broken";
  EXPECT_EQ(record("bonesFinished"), "3:1") << "every definition of the id advances";
  EXPECT_EQ(record("feed3"), "2:0") << "parts torn off";
  EXPECT_EQ(record("feed4"), "6:0") << "air seconds, rounded to the nearest even";
  EXPECT_EQ(record("feed5"), "4:0") << "flips, truncated";
  EXPECT_EQ(record("feed6"), "5:0") << "vehicle parts broken";
  ASSERT_TRUE(gc->result());
  EXPECT_EQ(record("feed7"), std::to_string(gc->result()->coinEarnedAmount) + ":0")
      << "the run's coins reach the balance through Coin, which feeds 7";
  EXPECT_EQ(feeds, 8) << "eight feeds, all as the run ended";

  // A run without a vehicle feeds 0 vehicle parts; air time of 7.5 rounds to the even 8.
  gc->ClickResetSimulate();
  // The second doll has no broken or torn parts, and its 0.99 flips truncate to 0.
  Doll& second = SceneObject::create("Doll").addComponent<Doll>();
  second.TotalAirTime = 7.5f;
  second.TotalFlipCount = 0.99f;
  gc->currentDoll = &second;
  gc->currentVehicle = nullptr;
  gc->startSimulate(1);
  gc->endGame();
  // Records add up over runs: 6 from the first and 8 from this one. Flips stay at 4 + 0 and
  // vehicle parts at 5 + 0.
  EXPECT_EQ(record("feed4"), "14:0");
  EXPECT_EQ(record("feed5"), "4:0");
  EXPECT_EQ(record("feed6"), "5:0");
  EXPECT_EQ(record("feed0"), "2:0");
}

}  // namespace
}  // namespace tumble::test
