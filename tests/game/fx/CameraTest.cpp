// The follow camera: the props-view framing, the follow zoom, shakes and their overlap, pause; and
// the object that hides with another.
#include <gtest/gtest.h>

#include "game/fx/StateFollow.h"
#include "../kits/KitWorld.h"

namespace tumble::test {
namespace {

// The third point lies within the other two and must not affect the framing. It sits off the
// middle in height, so averaging the points would fail: for 10 x 4 the average y is 1.67, the
// expected centre 2.
std::vector<Vec3> spread(float w, float h) { return {{0, 0, 0}, {w, h, 0}, {w * 0.5f, h * 0.25f, 0}}; }

TEST(IngameCamera, PropsViewFramesThePlacersWithAMarginAndAFloorOnTheSize) {
  struct Case {
    const char* what;
    std::vector<Vec3> placers;
    float size;
    Vec3 centre;
  };
  // The larger extent gets 6 added before it is scaled: (10 + 6) x 0.85 / 2 = 6.8 in the first
  // case, which then becomes 20. A lone placer has no extent and takes a size of its own.
  const Case cases[] = {
      {"10 x 4: computed 6.8 is below 25", spread(10, 4), 20, {5, 2, -10}},
      {"60 x 10: wide, 66 x 0.85 / 2", spread(60, 10), 28.05f, {30, 5, -10}},
      {"10 x 40: tall, 46 x 1.5 / 2", spread(10, 40), 34.5f, {5, 20, -10}},
      {"one placer: centred at 50", {{7, 3, 0}}, 50, {7, 3, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PropsFraming f = IngameCamera::framePlacers(c.placers);
    EXPECT_NEAR(f.size, c.size, 1e-4f);
    EXPECT_NEAR(Vec3::distance(f.position, c.centre), 0, 1e-4f);
  }
}

TEST(IngameCamera, InThePropsViewTheCameraMovesToTheFramingAndBackToTheDollAfter) {
  KitWorld w;
  std::vector<SceneObject*> placers;
  for (Vec2 p : {Vec2{-20, 40}, Vec2{40, 50}}) {
    SceneObject& o = SceneObject::create("Placer");
    o.transform().setPosition(Vec3(p));
    w.iCamera->loadedPropPlacers.emplace_back(&o);
  }
  w.iCamera->propsView = true;
  w.seconds(1);
  // These placers span 60 x 10 like the wide case above, so the goal is size 28.05 around (10,
  // 45).
  PropsFraming goal = IngameCamera::framePlacers({{-20, 40, 0}, {40, 50, 0}});
  EXPECT_NEAR(Vec3::distance(w.iCamera->transform().position(), goal.position), 0, 0.01f);
  EXPECT_NEAR(w.camera->size, goal.size, 0.01f);
  w.iCamera->propsView = false;
  w.seconds(2);
  // Read after the two seconds have run, because the doll may have moved while the camera was on
  // its way back.
  Vec3 spine = w.doll().transformToFollow()->position();
  EXPECT_NEAR(Vec2::distance(w.iCamera->transform().position().xy(), spine.xy()), 0, 0.05f);
  EXPECT_FLOAT_EQ(w.iCamera->transform().position().z, -10) << "following keeps the camera's own depth";
}

TEST(IngameCamera, AnEmptyPlacerListLeavesTheCameraStill) {
  KitWorld w;
  // The follow has to come to rest first, or its own movement would look like an effect of the
  // props view.
  w.seconds(2);
  Vec3 before = w.iCamera->transform().position();
  float size = w.camera->size;
  w.iCamera->propsView = true;
  w.seconds(0.5f);
  EXPECT_EQ(w.iCamera->transform().position(), before);
  EXPECT_FLOAT_EQ(w.camera->size, size);
}

TEST(IngameCamera, ACameraTenUnitsInFrontOfTheDollAtBaseSizeTenSettlesAt21) {
  KitWorld w;
  Vec3 spine = w.doll().transformToFollow()->position();
  SceneObject& o = SceneObject::create("Second Camera");
  o.transform().setPosition(spine - Vec3(0, 0, 10));
  Camera& cam = o.addComponent<Camera>();
  // Set before IngameCamera is added: originOrtho() already gives 10 below, before a frame has
  // run.
  cam.size = 10;
  IngameCamera& ic = o.addComponent<IngameCamera>();
  ic.gc = w.gc;
  EXPECT_FLOAT_EQ(ic.originOrtho(), 10);
  w.seconds(2);
  EXPECT_NEAR(cam.size, 21, 0.01f);
  EXPECT_LE(w.camera->size, w.iCamera->maxZoom);
}

TEST(IngameCamera, TheCameraStartsOnTheDollWhereverTheLevelPutsIt) {
  KitWorld w(KitLevel::Space);  // the scene's camera starts at (0, 0), the doll floats at (0, 50)
  // The test runs no frames of its own before looking, so a camera still travelling from (0, 0) up
  // to the doll would be caught.
  Vec3 spine = w.doll().transformToFollow()->position();
  Vec3 at = w.iCamera->transform().position();
  EXPECT_NEAR(at.x, spine.x, 0.01f);
  EXPECT_NEAR(at.y, spine.y, 0.01f);
  EXPECT_FLOAT_EQ(at.z, -10) << "only x and y follow";
  EXPECT_NEAR(w.camera->size, 21, 0.01f) << "at the size it settles at, not sweeping out to it";
}

TEST(IngameCamera, TheViewWidensWithDistanceUpToTheLargestZoom) {
  KitWorld w;
  w.iCamera->transform().setPosition({0, -150, -10});  // far below the doll at 50
  float widest = 0;
  // The camera closes in while the frames run and the view narrows again, so the widest size is
  // gathered over the whole second rather than read at the end.
  for (int i = 0; i < 60; ++i) {
    w.engine.runFrames(1);
    widest = std::max(widest, w.camera->size);
  }
  EXPECT_GT(widest, 30) << "the farther behind, the wider";
  EXPECT_LE(widest, 40.0f + 1e-4f) << "never past the largest zoom";
}

TEST(IngameCamera, AShakeMovesTheCameraButNotWhilePaused) {
  KitWorld w;
  w.seconds(2);
  Vec3 rest = w.iCamera->transform().position();
  // The first number is the length in seconds, the second the strength. Five seconds leave the
  // shake well alive when the pause begins.
  w.iCamera->Shake(5, 1);
  w.engine.runFrames(1);
  float moved = Vec3::distance(w.iCamera->transform().position(), rest);
  EXPECT_GT(moved, 0.01f);
  EXPECT_LE(moved, 1.5f);
  Time::setTimeScale(0);
  Vec3 paused = w.iCamera->transform().position();
  w.seconds(1);
  EXPECT_EQ(w.iCamera->transform().position(), paused);
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 1) << "the shake's own time stands still too";
  // The time scale is static and not part of this world, so the test puts it back.
  Time::setTimeScale(1);
}

TEST(IngameCamera, OverlappingShakesTakeTheNewStrengthAndEndWithTheFirstToFinish) {
  KitWorld w;
  w.iCamera->Shake(1.0f, 1);  // a bomb
  w.seconds(0.1f);
  // The first shake would last until 1.0 s, this one from 0.1 to 0.6 s. The checks fall at 0.55 s,
  // still shaking, and at 0.65 s, over.
  w.iCamera->Shake(0.5f, 0.5f);  // an explosive 0.1 s later
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 0.5f);
  w.seconds(0.45f);
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 0.5f);
  w.seconds(0.1f);
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 0) << "the second ended first and stopped both";
  // Runs past 1.0 s, where the first shake would have ended, to show that it doesn't come back in
  // between or afterwards.
  w.seconds(0.5f);
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 0);
}

TEST(IngameCamera, AHardHitJoltsTheCameraByItsStrengthAndTheJoltDiesAwayQuickly) {
  KitWorld w;
  w.seconds(2);
  DollPart& head = w.doll().getPart("Head");
  int threshold = w.doll().tuning.partBreakForce;
  head.Damage(threshold / 10, head.transform().position());  // a knock: no jolt
  EXPECT_FLOAT_EQ(w.iCamera->kickStrength(), 0);
  // A copy of the shared generator. If nothing draws from the shared one up to the last line, both
  // give the same next value, so the jolt leaves random play unchanged.
  Random before = Random::shared();
  head.Damage(threshold / 2, head.transform().position());
  // Read straight after the hit, with no frame between, since the strength fades as frames run.
  float half = w.iCamera->kickStrength();
  EXPECT_GT(half, 0);
  head.Damage(threshold * 3, head.transform().position());
  float hard = w.iCamera->kickStrength();
  EXPECT_GT(hard, half) << "scaled by the hit";
  Vec3 rest = w.iCamera->transform().position();
  w.engine.runFrames(1);
  EXPECT_GT(Vec3::distance(w.iCamera->transform().position(), rest), 0.01f);
  w.seconds(0.3f);
  EXPECT_LT(w.iCamera->kickStrength(), hard * 0.1f) << "all but gone after a third of a second";
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 0) << "a jolt is no shake";
  EXPECT_EQ(Random::shared().value(), before.value()) << "no random numbers drawn";
}

TEST(IngameCamera, KitsAndHazardsFindTheSceneCamera) {
  KitWorld w;
  EXPECT_EQ(IngameCamera::inScene(), w.iCamera);
}

TEST(StateFollow, HidesItsObjectOnceTheWatchedOneIsHiddenAndNeverShowsItAgain) {
  KitWorld w;
  SceneObject& watched = SceneObject::create("Button");
  SceneObject& marker = SceneObject::create("Marker");
  marker.addComponent<StateFollow>().FollowObject = &watched;
  // Frames with the watched object visible come first, to show that the marker isn't hidden merely
  // by starting up.
  w.engine.runFrames(2);
  EXPECT_TRUE(marker.activeSelf());
  watched.setActive(false);
  w.engine.runFrames(1);
  EXPECT_FALSE(marker.activeSelf());
  // Hiding works one way: the watched object returns, and two frames later the marker is still
  // hidden.
  watched.setActive(true);
  w.engine.runFrames(2);
  EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
}  // namespace tumble::test
