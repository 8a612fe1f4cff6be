// The photo face in the drawn game: in a screenshot of the real gameplay scene the face's pixels
// lie on the doll's head, where its transform and the camera put it, before the launch and in
// flight; a file dropped on the window reaches the doll at once, and one that is no picture
// leaves the face as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "../../engine/platform/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/run/GameController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"

namespace tumble {
namespace {

using test::TempDir;

struct Rgb {
  int r, g, b;
};
const Rgb kMagentaRgb{255, 0, 255}, kCyanRgb{0, 255, 255};

bool near(const uint8_t* p, Rgb c) {
  return std::abs(p[0] - c.r) < 40 && std::abs(p[1] - c.g) < 40 && std::abs(p[2] - c.b) < 40;
}

void writeFilled(const std::filesystem::path& file, Rgb c) {
  Image img(90, 120);
  for (int i = 0; i < 90 * 120; ++i) {
    uint8_t* p = &img.rgba[static_cast<size_t>(i) * 4];
    p[0] = static_cast<uint8_t>(c.r);
    p[1] = static_cast<uint8_t>(c.g);
    p[2] = static_cast<uint8_t>(c.b);
    p[3] = 255;
  }
  ASSERT_TRUE(writePng(img, file));
}

struct FaceOnHeadTest : ::testing::Test {
  TempDir dir;
  Engine engine;

  void SetUp() override {
    log::setStderr(false);
    RendererConfig rc;
    rc.width = 1280;
    rc.height = 720;
    ASSERT_TRUE(engine.service<Renderer>().open(rc));
    ASSERT_TRUE(Prefs::shared().open(dir.path()));
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerGameplayScene(engine);
  }
  void TearDown() override { log::setStderr(true); }

  void openRun() {
    engine.scenes().load(kGameplayScene);
    for (int i = 0; i < 300 && !ready(); ++i) engine.runFrames(1);
    ASSERT_TRUE(ready());
    engine.runFrames(5);
  }
  bool ready() const {
    return GameController::instance() && GameController::instance()->State() == GAMESTATE::PREGAME_READY;
  }
  Doll& doll() { return *GameController::instance()->currentDoll; }

  struct Count {
    int inside = 0, outside = 0, headPixels = 0;
  };
  /// Pixels of colour `c` in the last frame's screenshot inside the circle the face covers on the
  /// head (its centre from the head's transform, its size from the face's, through the camera),
  /// and everywhere else.
  Count faceColourOnHead(Rgb c) {
    std::filesystem::path shot = dir / "frame.png";
    EXPECT_TRUE(engine.service<Renderer>().saveScreenshot(shot.string()));
    auto frame = Image::load(shot);
    EXPECT_TRUE(frame);
    Count n;
    if (!frame) return n;
    Camera* cam = Camera::main();
    EXPECT_TRUE(cam);
    if (!cam) return n;
    Transform& head = doll().getPart("Head").transform();
    Vec3 centre = head.position();
    float half = doll().dollFace->size().y * 0.5f;
    Vec2 at = cam->worldToScreen(centre);
    Vec2 edge = cam->worldToScreen(centre + Vec3{half, 0, 0});
    float radius = std::abs(edge.x - at.x) + 1.5f;  // a pixel of smoothing around the outline
    n.headPixels = static_cast<int>(3.14159f * radius * radius);
    for (int y = 0; y < frame->height; ++y)
      for (int x = 0; x < frame->width; ++x) {
        if (!near(frame->pixel(x, y), c)) continue;
        bool in = std::hypot(x + 0.5f - at.x, y + 0.5f - at.y) <= radius;
        (in ? n.inside : n.outside)++;
      }
    return n;
  }
};

TEST_F(FaceOnHeadTest, TheFaceIsDrawnOnTheHeadBeforeTheLaunchAndFollowsItInFlight) {
  writeFilled(dir / "me.png", kMagentaRgb);
  ASSERT_TRUE(PhotoFace::current().wear(dir / "me.png").worn());
  openRun();
  ASSERT_TRUE(doll().dollCustomFace && doll().dollCustomFace->activeInHierarchy());
  Count before = faceColourOnHead(kMagentaRgb);
  EXPECT_EQ(before.outside, 0);
  EXPECT_GT(before.inside, before.headPixels / 2) << "the face fills most of its circle on the head";

  GameController::instance()->startSimulate(1.0f);
  engine.runFrames(40);
  float turned = doll().getPart("Head").transform().eulerAngles().z;
  Count flying = faceColourOnHead(kMagentaRgb);
  EXPECT_EQ(flying.outside, 0) << "head turned to " << turned;
  EXPECT_GT(flying.inside, flying.headPixels / 2);
}

TEST_F(FaceOnHeadTest, AFileDroppedOnTheWindowIsWornAtOnceAndANonPictureChangesNothing) {
  openRun();
  EXPECT_FALSE(doll().dollCustomFace->activeSelf()) << "no face yet";
  writeFilled(dir / "dropped.png", kCyanRgb);
  Input& input = engine.service<Input>();
  input.simulateFileDrop(dir / "dropped.png");
  engine.runFrames(2);
  EXPECT_TRUE(doll().dollCustomFace->activeSelf());
  EXPECT_EQ(GameController::instance()->capturedFace, PhotoFace::current().worn());
  EXPECT_EQ(Prefs::shared().getString("Face", ""), "dropped.png");
  Count shown = faceColourOnHead(kCyanRgb);
  EXPECT_EQ(shown.outside, 0);
  EXPECT_GT(shown.inside, shown.headPixels / 2);

  test::writeFile(dir / "list.png", "milk, eggs, a new doll\n");
  input.simulateFileDrop(dir / "list.png");
  engine.runFrames(2);
  EXPECT_EQ(GameController::instance()->capturedFace, PhotoFace::current().worn());
  EXPECT_EQ(Prefs::shared().getString("Face", ""), "dropped.png");
  EXPECT_GT(faceColourOnHead(kCyanRgb).inside, shown.headPixels / 2) << "the dropped face stays on";

  // A restart makes a new doll, which wears the face too.
  GameController::instance()->createDoll(GameController::instance()->lastDollID);
  engine.runFrames(2);
  EXPECT_TRUE(doll().dollCustomFace->activeSelf());
}

}  // namespace
}  // namespace tumble
