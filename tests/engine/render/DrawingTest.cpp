// World drawing on a headless surface: the camera's conversions, sprites where the camera puts
// them, sorting, tint, flips, the pose hook, batching, and screenshots.
#include <SDL_image.h>

#include <filesystem>

#include "HeadlessFrame.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace tumble::testing {
namespace {

// Places sprites in a scene, runs a frame and compares chosen pixels with colours worked out by
// hand. The set-up opens the surface and registers two pictures, a white square and one half red
// and half green, which the tests put into the scene through one helper. Sprites must be set up
// before the frame runs, because pixels are read from what was drawn last. The final test does
// without this set-up and runs an engine whose renderer was never opened.
class Drawing : public HeadlessFrame {
 protected:
  void SetUp() override {
    open(200, 100);  // camera size 5: 10 pixels per unit, x from -10 to 10
    ShapeDef square;
    square.width = square.height = 20;
    renderer().sprites().define("square", square, {10, {0.5f, 0.5f}, {}});
    // Left half red, right half green, to see flips.
    Image halves(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) halves.setColor(x, y, x < 10 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    // 20 pixels at 10 per unit make each picture 2 x 2 units, so it also covers 20 x 20 pixels on
    // this surface.
    renderer().sprites().add("halves", halves, {10, {0.5f, 0.5f}, {}});
  }
  SpriteRenderer& sprite(const char* name, Vec2 at, Color tint = Color::white(), int order = 0) {
    auto& o = SceneObject::create(name);
    o.transform().setPosition({at.x, at.y, 0});
    auto& r = o.addComponent<SpriteRenderer>();
    // Only the first letter of the name picks the picture: one starting with h gets the
    // two-coloured one, any other name the square.
    r.setSprite(name[0] == 'h' ? "halves" : "square");
    r.color = tint;
    r.sortingOrder = order;
    return r;
  }
};

TEST_F(Drawing, TheCameraConvertsBetweenWorldAndScreen) {
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 10);
  EXPECT_EQ(camera->worldToScreen({0, 0, 0}), Vec2(100, 50));
  // Screen y grows downwards while world y grows upwards: (1, 2) lands at 100 + 10 across and 50 -
  // 20 down.
  EXPECT_EQ(camera->worldToScreen({1, 2, 0}), Vec2(110, 30));
  camera->transform().setPosition({3, -1, 0});
  EXPECT_EQ(camera->worldToScreen({3, -1, 0}), Vec2(100, 50));
  Vec3 back = camera->screenToWorld({137, 12});
  // Pixel 137 is 37 right of the middle, 3.7 units, and pixel 12 is 38 above it, 3.8 units; both
  // add to the camera's position.
  EXPECT_NEAR(back.x, 3 + 3.7f, 1e-4);
  EXPECT_NEAR(back.y, -1 + 3.8f, 1e-4);
  EXPECT_NEAR(camera->halfExtents().x, 10, 1e-5);
}

TEST_F(Drawing, ASpriteCoversItsSizeAroundItsPosition) {
  sprite("square", {2, 1}, Color(1, 1, 0, 1));
  engine->runFrames(1);
  // 2 x 2 units at (2, 1): pixels 110..130 across, 30..50 down.
  expectNear(pixel(120, 40), {255, 255, 0, 255});
  // Two points just inside opposite corners and four just past the edges pin down both the size
  // and the position.
  expectNear(pixel(111, 31), {255, 255, 0, 255});
  expectNear(pixel(128, 48), {255, 255, 0, 255});
  expectNear(pixel(108, 40), {0, 0, 0, 255});
  expectNear(pixel(132, 40), {0, 0, 0, 255});
  expectNear(pixel(120, 28), {0, 0, 0, 255});
  expectNear(pixel(120, 52), {0, 0, 0, 255});
}

TEST_F(Drawing, HigherSortingOrdersDrawOverLowerWhateverTheOrderTheyWereMade) {
  // The sprite that must end on top is made first, so drawing in order of creation would leave red
  // here and fail.
  sprite("square", {0, 0}, Color(0, 0, 1, 1), 5);
  sprite("square", {0, 0}, Color(1, 0, 0, 1), 1);
  engine->runFrames(1);
  expectNear(pixel(100, 50), {0, 0, 255, 255});
}

TEST_F(Drawing, TheTintsAlphaBlendsTheSpriteOverWhatIsBehind) {
  sprite("square", {0, 0}, Color(0, 0, 1, 1), 0);
  sprite("square", {0, 0}, Color(1, 0, 0, 0.5f), 1);
  engine->runFrames(1);
  // Half of red over blue gives about 127.5 in both channels, so the tolerance leaves room for
  // rounding either way.
  expectNear(pixel(100, 50), {128, 0, 127, 255}, 4);
}

TEST_F(Drawing, FlipsMirrorThePicture) {
  auto& plain = sprite("halves", {-5, 0});
  auto& flipped = sprite("halves", {5, 0});
  flipped.flipX = true;
  engine->runFrames(1);
  // The sprites span pixels 40..60 and 140..160, so 45 and 145 both lie in the left half of their
  // picture.
  expectNear(pixel(45, 50), {255, 0, 0, 255});   // plain: red on the left
  expectNear(pixel(145, 50), {0, 255, 0, 255});  // flipped: green on the left
  (void)plain;
}

TEST_F(Drawing, TheSizeAndTheObjectsScaleAndRotationShapeTheQuad) {
  auto& r = sprite("square", {0, 0}, Color(1, 1, 1, 1));
  r.setSize(Vec2{6, 1});
  r.transform().setLocalEulerAngles({0, 0, 90});  // now 1 wide, 6 tall
  engine->runFrames(1);
  // Turned, the quad covers x 95..105 and y 20..80. The first point is inside only if the rotation
  // was applied; the second would be white if the 6 x 1 size were drawn unturned.
  expectNear(pixel(100, 22), {255, 255, 255, 255});
  expectNear(pixel(112, 50), {0, 0, 0, 255});
}

TEST_F(Drawing, APoseProviderDecidesWhereObjectsAreDrawn) {
  sprite("square", {0, 0}, Color(1, 1, 1, 1));
  renderer().setPoseProvider([](const Transform& t) {
    // The provider returns the whole pose to draw with. The object itself stays at the origin, yet
    // its square appears around pixel 40, six units to the left.
    return DrawPose{t.position() + Vec3(-6, 0, 0), t.rotation(), {1, 1, 1}};
  });
  engine->runFrames(1);
  expectNear(pixel(100, 50), {0, 0, 0, 255});
  expectNear(pixel(40, 50), {255, 255, 255, 255});
}

TEST_F(Drawing, ASpriteMadeAfterItsPageWasUploadedShowsToo) {
  sprite("square", {-5, 0}, Color(1, 1, 1, 1));
  // This frame has to run before the next shape is defined, so that the page is already uploaded
  // when the shape is added to it.
  engine->runFrames(1);
  ShapeDef late;
  late.width = late.height = 20;
  late.fill = Color(1, 0, 1, 1);
  renderer().sprites().define("late", late, {10, {0.5f, 0.5f}, {}});
  auto& o = SceneObject::create("Late");
  o.transform().setPosition({5, 0, 0});
  auto& r = o.addComponent<SpriteRenderer>();
  r.setSprite("late");
  // Sharing the page is what makes the test meaningful: on a page of its own the shape would need
  // no update of an uploaded one.
  EXPECT_EQ(&r.sprite()->page(), &renderer().sprites().white()->page());
  engine->runFrames(1);
  expectNear(pixel(150, 50), {255, 0, 255, 255});
  expectNear(pixel(50, 50), {255, 255, 255, 255});
}

TEST_F(Drawing, SpritesOfOnePageDrawInOneBatchAndHiddenOnesNotAtAll) {
  // A 10 x 10 grid with x and y from -5 to 4, one unit apart, so the 2-unit squares overlap and
  // still go out in one draw call.
  for (int i = 0; i < 100; ++i) sprite("square", {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5});
  auto& hidden = sprite("square", {0, 0});
  hidden.object().setActive(false);
  engine->runFrames(1);
  EXPECT_EQ(renderer().lastFrame().drawCalls, 1);
  // The inactive sprite would be number 101.
  EXPECT_EQ(renderer().lastFrame().drawables, 100);
}

TEST_F(Drawing, AScreenshotIsThePngOfTheLastFrame) {
  sprite("square", {0, 0}, Color(0, 1, 1, 1));
  engine->runFrames(1);
  // The process id keeps test runs going on at the same time from writing to the same file.
  auto path = std::filesystem::temp_directory_path() / ("tumble_shot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer().saveScreenshot(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_NE(raw, nullptr);
  // Converted to bytes in the order red, green, blue, alpha, so the checks below don't depend on
  // the layout the loader chose.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(img->w, 200);
  EXPECT_EQ(img->h, 100);
  // Row 50, column 100, at four bytes a pixel: the middle of the picture, where the cyan square
  // is.
  auto* px = static_cast<Uint8*>(img->pixels) + 50 * img->pitch + 100 * 4;
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(px[3], 255);
  SDL_FreeSurface(img);
  SDL_FreeSurface(raw);
  std::filesystem::remove(path);
  // Logging to stderr is off only around the save that is expected to fail, and must be switched
  // on again for later tests.
  log::setStderr(false);
  EXPECT_FALSE(renderer().saveScreenshot("/nonexistent-folder/x.png"));
  log::setStderr(true);
}

TEST(Renderer, DrawsNothingUntilOpenedSoScenesRunWithoutADisplay) {
  Engine engine;
  auto& o = SceneObject::create("Sprite");
  // The white sprite can be fetched and assigned although the renderer has no surface yet.
  o.addComponent<SpriteRenderer>().setSprite(engine.service<Renderer>().sprites().white());
  engine.runFrames(3);
  EXPECT_FALSE(engine.service<Renderer>().isOpen());
  EXPECT_EQ(Renderer::screenSize(), Vec2(1280, 720));
}

}  // namespace
}  // namespace tumble::testing
